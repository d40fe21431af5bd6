// A page that asks for Widevine (navigator.requestMediaKeySystemAccess
// with "com.widevine.alpha", then its keys) and is refused.
//
// A script in the main frame's own world hears the page's requests and
// says, by a message to its own window, when one for Widevine was
// refused. The engine's isolated world of that frame then asks for
// Widevine itself, and reports, once per document and marked with the
// per-process secret (core/engine_reports.h), only when it is refused
// too: a page can make the engine ask, never make it report a refusal
// Chromium did not give.

#ifndef ENGINE_QT_BROWSER_WIDEVINE_REQUEST_H_
#define ENGINE_QT_BROWSER_WIDEVINE_REQUEST_H_

#include <QString>

class QWebEngineProfile;

namespace cef_engine {

// Adds both scripts to every page of `profile`.
void InstallWidevineRequestScripts(QWebEngineProfile* profile);

// True when `message` is the isolated world's report that the document
// was refused Widevine.
bool ParseWidevineRefusedReport(const QString& message);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_WIDEVINE_REQUEST_H_
