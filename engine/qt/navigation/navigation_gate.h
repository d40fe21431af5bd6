// What the client hears before a page of a browser goes somewhere: every
// navigation Qt offers the page (acceptNavigationRequest) is put to the
// client's request handler (OnBeforeBrowse); a link of a scheme Chromium
// does not load itself goes to OnProtocolExecution and, where the client
// allows it, to the user's yes in a box (protocol_prompt_qt.h).

#ifndef ENGINE_QT_NAVIGATION_NAVIGATION_GATE_H_
#define ENGINE_QT_NAVIGATION_NAVIGATION_GATE_H_

#include <QUrl>
#include <QWebEnginePage>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_decider.h"
#include "engine/qt/browser/page_room.h"

namespace cef_engine {

// A room of the browser's page (page_room.h), and its navigation decider
// (page_decider.h).
class NavigationGate : public PageRoom, public PageDecider {
  Q_OBJECT

 public:
  // Puts the navigations of `browser`'s page to its client.
  explicit NavigationGate(CefBrowserImpl* browser);

  // CEF's transition type for Qt's navigation type (a redirect taken as
  // the server's).
  static cef_transition_type_t TransitionFor(
      QWebEnginePage::NavigationType type,
      bool is_main_frame);

  // Which frame asked, as far as Qt says.
  enum class Asker { kMainFrame, kSubFrame, kNotSaid };

  // A URL of another scheme that a frame of `browser`'s page asks to
  // open: after the user's click or key in the browser's window (used up
  // by it), put to the client's OnProtocolExecution and then to the
  // user's yes (protocol_prompt_qt.h), on behalf of the origin of the
  // frame that click or key went to (gesture_origin.h); nobody known when
  // it was not reported, or when a sub-frame asks on a gesture that went
  // to the main frame. Without a gesture, nowhere.
  static void HandOut(CefBrowserImpl* browser, const QUrl& url, Asker asker);

 private:
  // PageDecider methods: whether the page may go to `url`; a detached
  // room lets Chromium decide, as the page asks no decider by then anyway.
  bool AllowNavigation(const QUrl& url,
                       QWebEnginePage::NavigationType type,
                       bool is_main_frame) override;

  // PageObserver methods:
  void OnAddressChanged(const QUrl& url) override;

  static bool Accept(CefBrowserImpl* browser,
                     const QUrl& url,
                     QWebEnginePage::NavigationType type,
                     bool is_main_frame,
                     bool server_redirect);

  // Qt reports a server's redirect and a page's own redirect (a script
  // changing location while loading, a meta refresh) alike, as
  // NavigationTypeRedirect. A server's redirect comes inside the navigation
  // asked for last, before anything of it is shown; a page's redirect
  // comes from a document the page has shown (committed: urlChanged).
  // Measured: a reload, or a load of the same address, commits without
  // urlChanged, and Qt reports loadingChanged(Started) after this filter
  // has answered, for a new navigation and for the one a server redirects
  // alike; so the flag can take a page's redirect for a server's. The
  // client therefore judges every hop by where it goes, never by the flag.
  bool committed_ = false;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_NAVIGATION_NAVIGATION_GATE_H_
