// The base of a browser's rooms: an observer of the browser's page
// (page_observer.h) that is a child of that page, made with the browser
// (NewBrowser, browser_factory.cc), and holds the browser weakly until the
// page closes.

#ifndef ENGINE_QT_BROWSER_PAGE_ROOM_H_
#define ENGINE_QT_BROWSER_PAGE_ROOM_H_

#include <QObject>

#include "engine/qt/browser/page_observer.h"

class CefBrowserImpl;

namespace cef_engine {

class PageQt;

// Owned by the page and deleted with it; UI thread only. Made, the room is
// the page's newest observer; a room that also decides adds itself to the
// page's deciders (PageQt::AddDecider) in its constructor. When the
// browser closes, the room hears OnPageClosing like every observer:
// browser() is null from then on and OnDetached runs, which by default
// disconnects the page's Qt signals that the room connected itself to.
class PageRoom : public QObject, public PageObserver {
  Q_OBJECT

 protected:
  // Attaches to `browser`'s page, which must exist.
  explicit PageRoom(CefBrowserImpl* browser);

  // Null once the browser has been destroyed. A handler that calls the
  // client keeps a reference of its own for the call (CefRefPtr), as the
  // client may close the browser from inside it.
  CefBrowserImpl* browser() const { return browser_; }
  PageQt* page() const { return page_; }

  // After the browser has gone.
  virtual void OnDetached();

  // PageObserver methods:
  void OnPageClosing() final;

 private:
  // Weak: the engine holds the browser until it closes the page, which
  // clears this first; at shutdown the page, and so this room, is deleted
  // before the engine lets go of the browser.
  CefBrowserImpl* browser_;
  PageQt* const page_;  // Owns this.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_ROOM_H_
