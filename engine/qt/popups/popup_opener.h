// Popups: what happens when a page opens a window (window.open,
// target=_blank). The creation policy: a popup is a new browser of its
// opener's client, hosted the way its opener is (a native window's popup
// gets a native window; a browser view's popup a default Views window of
// the engine's own), sized like the opener's window, told to its client
// (OnAfterCreated) and shown when ready. A popup left on its initial empty
// document, which its opener may write into, is primed before it is shown
// (blank_popup_primer.h), and shown only once its document is known to be
// its opener page's own (a frame of another site inside the page may have
// asked for it); one whose first navigation became a download closes once
// the download is decided (download_popup_closer.h). The client's
// OnBeforePopup comes first and may refuse the window; a URL of a scheme
// Chromium does not load never makes a window, it is a link for the
// desktop (NavigationGate::HandOut). A gesture that opens a window moves
// to it (user_activation.h).

#ifndef ENGINE_QT_POPUPS_POPUP_OPENER_H_
#define ENGINE_QT_POPUPS_POPUP_OPENER_H_

#include <functional>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_decider.h"
#include "engine/qt/browser/page_room.h"

class QWebEngineNewWindowRequest;
class QWebEnginePage;

namespace cef_engine {

// A room of the opener's page (page_room.h), and the last of its window
// deciders (page_decider.h): the one that makes the window.
class PopupOpener : public PageRoom, public PageDecider {
  Q_OBJECT

 public:
  // Makes a browser with all its rooms attached (NewBrowser, passed in by
  // browser_factory.cc, which also makes the opener).
  using BrowserMaker = CefRefPtr<CefBrowserImpl> (*)(CefRefPtr<CefClient>,
                                                     CefBrowserImpl::Hosting,
                                                     bool is_popup);

  // Lets the page of `opener` open windows, made by `make`.
  PopupOpener(CefBrowserImpl* opener, BrowserMaker make);

 private:
  // PageDecider methods: answers a page's request: makes the popup, has Qt
  // put the new contents into its page and primes it where it starts
  // blank; true when it made the window. All of it runs inside Chromium's
  // own handling of the new window, before the popup's window is shown
  // (ShowWhenReady).
  bool AllowNewWindow(QWebEngineNewWindowRequest& request) override;

  // Asks the opener's client (OnBeforePopup) whether the window may be
  // made; true when it refuses.
  static bool ClientRefuses(CefBrowserImpl* opener,
                            const QWebEngineNewWindowRequest& request,
                            bool user_gesture);

  // The popup whose page Qt puts the new window's contents into, told to
  // its client but not shown: `show` is set to what shows it. Null to
  // refuse.
  CefRefPtr<CefBrowserImpl> Open(std::function<void()>* show);

  const BrowserMaker make_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_POPUPS_POPUP_OPENER_H_
