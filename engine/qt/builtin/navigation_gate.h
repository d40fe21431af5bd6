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
#include "engine/qt/browser/page_observer.h"

namespace cef_engine {

// A room of the browser's page (page_observer.h).
class NavigationGate : public PageObserver {
  Q_OBJECT

 public:
  // Puts the navigations of `browser`'s page to its client.
  explicit NavigationGate(CefBrowserImpl* browser);

  // CEF's transition type for Qt's navigation type (a redirect taken as
  // the server's).
  static cef_transition_type_t TransitionFor(
      QWebEnginePage::NavigationType type, bool is_main_frame);

 private:
  // Whether the page may go to `url`; a detached room lets Chromium
  // decide, as the page's filter is gone by then anyway.
  bool Accept(const QUrl& url, QWebEnginePage::NavigationType type,
              bool is_main_frame);

  static bool Accept(CefBrowserImpl* browser, const QUrl& url,
                     QWebEnginePage::NavigationType type, bool is_main_frame,
                     bool server_redirect);

  // Qt reports a server's redirect and a page's own redirect (a script
  // changing location while loading, a meta refresh) alike, as
  // NavigationTypeRedirect. A server's redirect comes inside the navigation
  // asked for last, before anything of it is shown; a page's redirect
  // comes from a document the page has shown (committed: urlChanged).
  bool committed_ = false;
  static void HandOut(CefBrowserImpl* browser, const QUrl& url,
                      bool is_main_frame);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BUILTIN_NAVIGATION_GATE_H_
