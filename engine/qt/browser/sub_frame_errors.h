// Load failures of sub-frames.
//
// Qt WebEngine reports no failure of a sub-frame. Chromium does show its
// error document in the failed frame, so a profile script, run in an
// isolated world that page scripts cannot reach, finds that document,
// reads the error name and failed URL Chromium put into it, and reports
// them as a console message marked with a per-process secret. Page scripts
// can log to the console too, but cannot know the secret, so they cannot
// forge a report. The content the client wants shown is posted back to the
// frame, again carrying the secret, and written into it by the same script.

#ifndef ENGINE_QT_BROWSER_SUB_FRAME_ERRORS_H_
#define ENGINE_QT_BROWSER_SUB_FRAME_ERRORS_H_

#include <QString>

class QWebEngineProfile;

namespace cef_engine {

struct SubFrameError {
  QString frame;       // Path of the frame from the top, e.g. "0" or "1.0".
  QString error_name;  // Chromium's name, e.g. "ERR_CONNECTION_REFUSED".
  QString failed_url;
};

// Adds the reporting script to every page of `profile`.
void InstallSubFrameErrorScript(QWebEngineProfile* profile);

// True (and fills `error`) when `message` is a report of the script.
bool ParseSubFrameErrorReport(const QString& message, SubFrameError* error);

// Script for the main frame's isolated world that hands `html` to the
// failed frame at `frame`, which then shows it in place of the error.
QString SubFrameContentScript(const QString& frame, const QString& html);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_SUB_FRAME_ERRORS_H_
