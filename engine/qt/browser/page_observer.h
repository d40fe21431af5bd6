// The one way a room listens to a browser's page: a child QObject of the
// page, made with the browser (NewBrowser, browser_factory.cc), detached
// by CefBrowserImpl::Destroy, holding the browser weakly.

#ifndef ENGINE_QT_BROWSER_PAGE_OBSERVER_H_
#define ENGINE_QT_BROWSER_PAGE_OBSERVER_H_

#include <QObject>

#include "include/cef_client.h"

class CefBrowserImpl;

namespace cef_engine {

class PageQt;

// Owned by the page; UI thread only. A room connects to the page's
// signals with itself as the context. Once the browser is destroyed the
// room is detached: browser() is null and, unless the room keeps
// answering (OnDetached), the page's signals no longer reach it. The page,
// and with it the room, goes a little later, when Qt deletes the view.
class PageObserver : public QObject {
  Q_OBJECT

 public:
  // Ends the observation; called once, by CefBrowserImpl::Destroy, after
  // the client heard OnBeforeClose. Idempotent.
  void Detach();

  // Detaches every room of `page`.
  static void DetachAll(PageQt* page);

 protected:
  // Attaches to `browser`'s page, which must exist.
  explicit PageObserver(CefBrowserImpl* browser);

  // Null once the browser has been destroyed. A handler that calls the
  // client keeps a reference of its own for the call (CefRefPtr), as the
  // client may close the browser from inside it.
  CefBrowserImpl* browser() const { return browser_; }
  PageQt* page() const { return page_; }

  // After the browser has gone. By default the page's signals are
  // disconnected from the room.
  virtual void OnDetached();

 private:
  // Weak: the engine holds the browser until Destroy, which clears this
  // first; at shutdown the page, and so this room, is deleted before the
  // engine lets go of the browser.
  CefBrowserImpl* browser_;
  PageQt* const page_;  // Owns this.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_OBSERVER_H_
