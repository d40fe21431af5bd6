// A main-frame load that failed for a reason of the network comes back by
// itself once the network does, as Chromium's auto-reload of its network
// error pages: tried again at once when the desktop says the network is
// back, and otherwise after growing pauses.

#ifndef ENGINE_QT_NAVIGATION_AUTO_RELOAD_H_
#define ENGINE_QT_NAVIGATION_AUTO_RELOAD_H_

#include <QPointer>
#include <QTimer>
#include <QUrl>

#include "engine/qt/browser/page_decider.h"
#include "engine/qt/browser/page_room.h"

class QWidget;

namespace cef_engine {

// A room of the page (page_room.h) and one of its deciders (page_decider.h),
// which never refuses anything: it only hears which navigations go back or
// forward. It is also the page's request interceptor (the page has one),
// which tells the method of each main-frame request. UI thread only.
//
// Which failures: a main-frame load that ended on a network error
// (IsNetworkError), never one whose request was a POST (or any method but
// GET): what a form sent is never sent again unasked.
//
// How a try is made without touching what the user sees: each try loads
// the failed address in a page of its own (the probe) in the browser's
// profile, with no view, no script of the page, no images and no sound,
// accepting no navigation beyond its first (a redirect, or a refresh, is
// an answer from the server). While the probe fails for the network, the
// window keeps the client's error page and its caption exactly as they
// are, and its history is untouched. Once the probe ends in any other way,
// the window loads the address itself, as one load; its outcome is the
// client's to hear as for any load.
//
// When: after 1 s, 5 s, 30 s, 1 min, and then every 5 min; at once when
// Qt's network information (where the desktop offers a backend) says the
// network is back. Only while the window is shown: a try that falls due
// while it is hidden or minimised waits for it to be shown.
//
// Until when: any other load of the page (a new navigation, one of the
// history), a step back or forward, or the browser closing ends it.
class AutoReload : public PageRoom, public PageDecider {
  Q_OBJECT

 public:
  explicit AutoReload(CefBrowserImpl* browser);
  ~AutoReload() override;

  // Whether Chromium's net error `code` is one of the network, which may
  // go away by itself: a name not resolved, a connection refused, reset,
  // closed or timed out, no network, the network changed.
  static bool IsNetworkError(int code);
  // The pause before try `attempt` (0 for the first), in milliseconds.
  static int DelayMs(int attempt);

 private:
  enum class State {
    kIdle,     // Nothing to bring back.
    kWaiting,  // The error page is shown; a try is due (timer_).
    kProbing,  // A try is under way in the probe.
    kLoading,  // The window loads the address again.
  };

  // PageObserver methods:
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;
  // PageDecider methods:
  bool AllowNavigation(const QUrl& url,
                       QWebEnginePage::NavigationType type,
                       bool is_main_frame) override;
  // PageRoom methods:
  void OnDetached() override;
  // QObject methods: the window being shown or restored.
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The failed load of `url` is to come back; `again` when it was this
  // room's own load of the same address (the pauses go on growing).
  void Begin(const QUrl& url, bool again);
  void Try();
  void ProbeEnded(bool network_failed);
  void Cancel();
  bool WindowShown() const;
  void WatchWindow();

  class MethodWatch;

  State state_ = State::kIdle;
  QUrl url_;                     // The address to bring back.
  int attempts_ = 0;             // Tries made for url_.
  QTimer timer_;                 // The pause before the next try.
  QPointer<QObject> probe_;      // The try under way (kProbing).
  MethodWatch* method_watch_;    // Owned (a child).
  bool posted_ = false;          // The last main-frame request was no GET.
  bool error_page_due_ = false;  // The next load is the client's error page.
  bool own_load_due_ = false;    // The next load is this room's.
  QPointer<QWidget> window_;     // Watched for being shown.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_NAVIGATION_AUTO_RELOAD_H_
