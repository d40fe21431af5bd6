// HTML5 fullscreen: a page's requestFullscreen() fills the screen with the
// top-level window that hosts the page, and leaving it gives the window
// back its earlier size and place.

#ifndef ENGINE_QT_BUILTIN_FULLSCREEN_CONTROLLER_H_
#define ENGINE_QT_BUILTIN_FULLSCREEN_CONTROLLER_H_

#include <QObject>
#include <QPointer>
#include <QRect>

#include "engine/qt/browser/page_observer.h"

class QWebEngineFullScreenRequest;
class QWebEnginePage;
class QWidget;

namespace cef_engine {

// A room of the page (page_observer.h), on the UI thread.
// Chromium decides which requests are allowed (a user gesture, an
// iframe's allow="fullscreen") and leaves fullscreen itself on a
// navigation; this class only makes the window follow, in either hosting
// (the view as its own window, or a view inside a Views window): only the
// page's own top-level window changes, so a popup's fullscreen leaves its
// opener alone. While fullscreen, Escape in that window leaves it, as in
// a browser, and so does the window manager taking fullscreen away.
class FullscreenController : public PageObserver {
  Q_OBJECT

 public:
  explicit FullscreenController(CefBrowserImpl* browser);

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnFullScreenRequested(QWebEngineFullScreenRequest request);
  void Enter(QWidget* top);
  void Leave();
  QWidget* TopLevel() const;

  // The window made fullscreen; null when none is, or once Qt deletes it.
  QPointer<QWidget> window_;
  // Its place before fullscreen, and whether it was maximised.
  QRect normal_geometry_;
  bool was_maximized_ = false;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BUILTIN_FULLSCREEN_CONTROLLER_H_
