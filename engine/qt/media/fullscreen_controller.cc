// HTML5 fullscreen of one page (fullscreen_controller.h).

#include "engine/qt/media/fullscreen_controller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QScreen>
#include <QWebEngineFullScreenRequest>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/media/fullscreen_hint.h"
#include "engine/qt/media/picture_in_picture_room.h"

namespace cef_engine {

namespace {

// Set by StartNextWindowFullscreen until a browser takes it; UI thread.
bool g_start_fullscreen = false;

}  // namespace

FullscreenController::FullscreenController(CefBrowserImpl* browser)
    : PageRoom(browser) {
  // Off by default in Qt: every request would be refused.
  page()->settings()->setAttribute(QWebEngineSettings::FullScreenSupportEnabled,
                                   true);
  connect(page(), &QWebEnginePage::fullScreenRequested, this,
          &FullscreenController::OnFullScreenRequested);
  if (g_start_fullscreen && !browser->IsPopup()) {
    g_start_fullscreen = false;
    // Shown with its window in either hosting: as the window itself, or as
    // a child of a Views window when that window is shown.
    start_on_show_ = QWebEngineView::forPage(page());
    if (start_on_show_)
      start_on_show_->installEventFilter(this);
  }
}

void FullscreenController::StartNextWindowFullscreen() {
  g_start_fullscreen = true;
}

void FullscreenController::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  // A page whose renderer went away shows nothing worth a whole screen,
  // and no request to leave will come from it.
  page_fullscreen_ = false;
  if (!by_user_)
    Leave();
}

QWidget* FullscreenController::TopLevel() const {
  QWebEngineView* view = QWebEngineView::forPage(page());
  return view ? view->window() : nullptr;
}

void FullscreenController::OnFullScreenRequested(
    QWebEngineFullScreenRequest request) {
  // Picture-in-picture is shown as element fullscreen in a small window.
  if (auto* pip = page()->findChild<PictureInPictureRoom*>(
          QString(), Qt::FindDirectChildrenOnly);
      pip && pip->TakeFullScreenRequest(request))
    return;
  if (!request.toggleOn()) {
    // Always granted: Chromium leaves fullscreen whatever the answer. In
    // the user's own fullscreen the window stays so.
    request.accept();
    page_fullscreen_ = false;
    if (!by_user_)
      Leave();
    return;
  }
  QWidget* top = TopLevel();
  if (!top || !top->isVisible()) {
    request.reject();
    return;
  }
  request.accept();
  const bool fresh = !page_fullscreen_;
  page_fullscreen_ = true;
  Enter(top);
  // Another element of the same page taking over is no fresh entry.
  if (fresh)
    FullscreenHint::ShowOver(top, request.origin());
}

void FullscreenController::ToggleWindowFullscreen() {
  // From the small window, F11 goes back to the full one first.
  if (auto* pip = page()->findChild<PictureInPictureRoom*>(
          QString(), Qt::FindDirectChildrenOnly);
      pip && pip->Showing()) {
    pip->Toggle();
    return;
  }
  if (window_) {
    by_user_ = false;
    if (page_fullscreen_) {
      page_fullscreen_ = false;
      page()->triggerAction(QWebEnginePage::ExitFullScreen);
    }
    Leave();
    return;
  }
  QWidget* top = TopLevel();
  if (!top || !top->isVisible())
    return;
  by_user_ = true;
  Enter(top);
  FullscreenHint::ShowOver(top, QUrl());
}

void FullscreenController::Enter(QWidget* top) {
  if (window_ == top)
    return;  // Another element of the same page: the window already is.
  window_ = top;
  was_maximized_ = top->isMaximized();
  normal_geometry_ =
      top->normalGeometry().isValid() ? top->normalGeometry() : top->geometry();
  // A window manager sizes a fullscreen window itself; without one nothing
  // would, so the window asks for its screen's whole area first (asked
  // afterwards, Qt would take the window out of its fullscreen state).
  if (QScreen* screen = top->screen())
    top->setGeometry(screen->geometry());
  top->showFullScreen();
  top->raise();
  top->activateWindow();
  // Escape reaches whichever widget inside the window has the focus, so
  // it is watched for application-wide while this window is fullscreen.
  qApp->installEventFilter(this);
}

void FullscreenController::Leave() {
  QPointer<QWidget> top = window_;
  window_ = nullptr;
  by_user_ = false;
  qApp->removeEventFilter(this);
  if (!top)
    return;  // Not fullscreen, or the window is gone.
  FullscreenHint::HideOver(top);
  if (was_maximized_) {
    top->showMaximized();
    return;
  }
  if (top->isFullScreen())
    top->showNormal();
  // Neither Qt nor a window manager would put back the place it had, as
  // the window asked for the whole screen before going fullscreen.
  if (normal_geometry_.isValid())
    top->setGeometry(normal_geometry_);
}

bool FullscreenController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == start_on_show_ && event->type() == QEvent::Show) {
    start_on_show_->removeEventFilter(this);
    start_on_show_ = nullptr;
    // Once the show has run its course, so that the window is visible and
    // its earlier place known.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (browser() && !window_)
            ToggleWindowFullscreen();
        },
        Qt::QueuedConnection);
    return false;
  }
  if (!window_ || !watched->isWidgetType())
    return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_)
    return false;
  if (event->type() == QEvent::KeyPress && page_fullscreen_ &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    // The page hears of it through its fullscreenchange event, not as a
    // key. In the user's own fullscreen only the page's ends.
    page_fullscreen_ = false;
    page()->triggerAction(QWebEnginePage::ExitFullScreen);
    return true;
  }
  if (widget == window_ && event->type() == QEvent::WindowStateChange &&
      !window_->isFullScreen()) {
    // Taken out of fullscreen from outside (the window manager): the window
    // goes back to its place and the page leaves fullscreen too; its
    // request to leave then finds nothing left to do.
    const bool page_fullscreen = page_fullscreen_;
    page_fullscreen_ = false;
    Leave();
    if (page_fullscreen)
      page()->triggerAction(QWebEnginePage::ExitFullScreen);
  }
  return false;
}

}  // namespace cef_engine
