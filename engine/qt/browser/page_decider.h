// What may stop a page's navigation or a window it opens, as Chromium's
// navigation throttles: deciders in an ordered list (PageQt::AddDecider),
// asked in that order; the first that stops the request ends it, and
// adding one never replaces another.

#ifndef ENGINE_QT_BROWSER_PAGE_DECIDER_H_
#define ENGINE_QT_BROWSER_PAGE_DECIDER_H_

#include <QWebEnginePage>

class QUrl;
class QWebEngineNewWindowRequest;

namespace cef_engine {

// UI thread only. Both answers default to letting the request go on. A
// decider may close the browser; the deciders after it are then not asked.
class PageDecider {
 public:
  virtual ~PageDecider() = default;

  // Whether the page may go to `url` (acceptNavigationRequest's
  // arguments). With no decider left, Chromium decides.
  virtual bool AllowNavigation(const QUrl& url,
                               QWebEnginePage::NavigationType type,
                               bool is_main_frame) {
    return true;
  }

  // A window the page asks for (newWindowRequested): false refuses it.
  // The window is made by the decider that answers the request
  // (QWebEngineNewWindowRequest::openIn), the popup opener, which is last;
  // a request nobody answers makes no window.
  virtual bool AllowNewWindow(QWebEngineNewWindowRequest& request) {
    return true;
  }
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_DECIDER_H_
