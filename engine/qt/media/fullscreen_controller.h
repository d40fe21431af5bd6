// HTML5 fullscreen: a page's requestFullscreen() fills the screen with the
// top-level window that hosts the page, and leaving it gives the window
// back its earlier size and place.

#ifndef ENGINE_QT_MEDIA_FULLSCREEN_CONTROLLER_H_
#define ENGINE_QT_MEDIA_FULLSCREEN_CONTROLLER_H_

#include <QObject>
#include <QPointer>
#include <QRect>

#include "engine/qt/browser/page_room.h"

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
// a browser, and so does the window manager taking fullscreen away. On
// each entry a hint names the site and says how to leave
// (fullscreen_hint.h).
//
// The user's F11 (ToggleWindowFullscreen) makes the same window fullscreen
// for the user rather than for the page, as Chromium's browser fullscreen:
// Escape then belongs to the page, a page's own fullscreen inside it ends
// without the window leaving, and F11 again leaves both.
//
// Started with "start-fullscreen", the first browser that is no popup
// takes the user's fullscreen as its window is first shown, as if F11 had
// been pressed then; later browsers open as they would.
class FullscreenController : public PageRoom {
  Q_OBJECT

 public:
  explicit FullscreenController(CefBrowserImpl* browser);

  // F11: the page's window goes fullscreen for the user, or leaves
  // fullscreen (the page's too) when it is.
  void ToggleWindowFullscreen();

  // The next browser made that is no popup starts fullscreen. Called once
  // at start-up, before the first browser is made.
  static void StartNextWindowFullscreen();

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // PageObserver methods:
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;

  void OnFullScreenRequested(QWebEngineFullScreenRequest request);
  void Enter(QWidget* top);
  void Leave();
  QWidget* TopLevel() const;

  // The window made fullscreen; null when none is, or once Qt deletes it.
  QPointer<QWidget> window_;
  // Its place before fullscreen, and whether it was maximised.
  QRect normal_geometry_;
  bool was_maximized_ = false;
  // The page holds fullscreen (its request was granted and not ended).
  bool page_fullscreen_ = false;
  // The window went fullscreen by the user's F11.
  bool by_user_ = false;
  // The page's view, watched until it is first shown, when the window
  // starts fullscreen; null otherwise, or once Qt deletes it.
  QPointer<QWidget> start_on_show_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_FULLSCREEN_CONTROLLER_H_
