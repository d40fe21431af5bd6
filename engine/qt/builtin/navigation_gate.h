// What the client hears before a page of a browser goes somewhere: every
// navigation Qt offers the page (acceptNavigationRequest) is put to the
// client's request handler (OnBeforeBrowse); a link of a scheme Chromium
// does not load itself goes to OnProtocolExecution and, where the client
// allows it, to the user's yes in a box (protocol_prompt_qt.h).

#ifndef ENGINE_QT_BUILTIN_NAVIGATION_GATE_H_
#define ENGINE_QT_BUILTIN_NAVIGATION_GATE_H_

#include <QUrl>
#include <QWebEnginePage>

#include "engine/qt/browser/browser_impl.h"

namespace cef_engine {

class NavigationGate {
 public:
  // Puts the navigations of `browser`'s page to its client.
  static void Attach(CefRefPtr<CefBrowserImpl> browser);

  // CEF's transition type for Qt's navigation type (a redirect taken as
  // the server's).
  static cef_transition_type_t TransitionFor(
      QWebEnginePage::NavigationType type, bool is_main_frame);

 private:
  static bool Accept(CefBrowserImpl* browser, const QUrl& url,
                     QWebEnginePage::NavigationType type, bool is_main_frame,
                     bool server_redirect);
  static void HandOut(CefBrowserImpl* browser, const QUrl& url,
                      bool is_main_frame);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BUILTIN_NAVIGATION_GATE_H_
