// Which frame of a page the user's last click or key went to.
//
// Qt 6.4 says of a navigation only whether the main frame asked, and of
// the user's input only which window it reached. A profile script, run in
// every frame in an isolated world that page scripts cannot reach, sees
// each trusted pointer press and key press first (a capture listener on
// the window, added before any page script runs) and reports the origin
// of its frame as a console message marked with a per-process secret, as
// the sub-frame error script does (sub_frame_errors.h). The report leaves
// the renderer before any navigation the same input starts, so the engine
// has it when that navigation is put to it.

#ifndef ENGINE_QT_BROWSER_GESTURE_ORIGIN_H_
#define ENGINE_QT_BROWSER_GESTURE_ORIGIN_H_

#include <QString>

class QWebEngineProfile;

namespace cef_engine {

// Adds the reporting script to every frame of every page of `profile`.
void InstallGestureOriginScript(QWebEngineProfile* profile);

// True (and sets `origin`, "scheme://host[:port]", or "" for an opaque or
// non-web origin, and whether the frame is the page's main frame) when
// `message` is a report of the script.
bool ParseGestureOriginReport(const QString& message,
                              QString* origin,
                              bool* main_frame);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_GESTURE_ORIGIN_H_
