// The keys of a page's window, as Chromium's app window has them: F11,
// reload (F5, Ctrl+R; past the cache with Shift+F5, Ctrl+Shift+R), zoom
// (Ctrl+plus, Ctrl+equals, Ctrl+minus, Ctrl+0), Alt+Left and Alt+Right,
// Ctrl+W, Ctrl+Q, find (Ctrl+F, F3) and Ctrl+P; and, as Firefox has it,
// Ctrl+Shift+] for picture-in-picture (picture_in_picture_room.h).
//
// As in Chromium, the page has each key first, and a key it keeps
// (preventDefault()) does nothing more: an app window reserves no key for
// itself (Chromium's BrowserCommandController::IsReservedCommandOrKey
// answers false for app windows). Escape out of a page's fullscreen is the
// exception in both (fullscreen_controller.h).

#ifndef ENGINE_QT_WINDOW_WINDOW_KEYS_H_
#define ENGINE_QT_WINDOW_WINDOW_KEYS_H_

#include <QPointer>

#include "engine/qt/browser/page_room.h"

class QKeyEvent;
class QWebEngineView;
class QWidget;

namespace cef_engine {

// A room of the page (page_observer.h), on the UI thread.
//
// Where the keys come from: Qt WebEngine (6.4 and later) hands each key
// the page did not consume back to the parent widget of the page's view,
// as a copy of the original key press, once the renderer has answered.
// In a Views window that is the window's widget. A view that is its own
// window has no parent, and Qt drops them; this room then gives the view
// a parent that is never shown (the view stays a window of its own, and
// no X window is made for that parent), to hear them. Keys typed into the
// engine's own widgets over the page (the find bar) reach the view
// itself.
class WindowKeys : public PageRoom {
  Q_OBJECT

 public:
  explicit WindowKeys(CefBrowserImpl* browser);

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Does what `key` asks; false for a key that is not a window key.
  bool Handle(const QKeyEvent& key);
  void WatchParent();
  QWebEngineView* View() const;
  // Closes every window of the client, each through its own close.
  static void CloseAllWindows();

  // The parent being watched; Qt's, or the key parent of a native window.
  QPointer<QWidget> parent_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_WINDOW_KEYS_H_
