// The main window's place, kept in the profile (profile_prefs.h) as
// Chromium keeps its windows': size, position and maximized state are
// saved as the window changes and when it closes, and given back to the
// next start's main window before it shows, fitted to the screens there
// are then. Nothing saved leaves the window at its default size. On
// Wayland, where the compositor alone places windows, the size and the
// maximized state come back, not the position.

#ifndef ENGINE_QT_WINDOW_WINDOW_PLACEMENT_H_
#define ENGINE_QT_WINDOW_WINDOW_PLACEMENT_H_

#include <QPointer>
#include <QTimer>

#include "engine/qt/browser/page_room.h"

class QWidget;

namespace cef_engine {

// A room of the page of a browser that is no popup (browser_factory.cc):
// popups keep the size their page asked for. On the UI thread. The window
// is the page's top-level one: the view itself in native hosting, the
// Views window it is put into otherwise (known once it is added there).
class WindowPlacement : public PageRoom {
  Q_OBJECT

 public:
  explicit WindowPlacement(CefBrowserImpl* browser);

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // PageRoom methods:
  void OnDetached() override;

 private:
  // Follows the view into its top-level window, restoring the saved place
  // onto a window not yet shown.
  void Attach();
  void Restore(QWidget* top);
  // Moves (and shrinks) a restored window that the screens there are now
  // do not hold whole onto the one it is most on.
  static void FitToScreens(QWidget* top);
  void Save();
  // Writes the window's place into the profile, whatever the window is.
  void Write();

  // The window whose place is kept; null until known, or once Qt deletes
  // it.
  QPointer<QWidget> top_;
  bool restored_ = false;
  // Moves and resizes come in bursts; the place is saved once they stop.
  QTimer settle_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_WINDOW_PLACEMENT_H_
