// The main window's remembered place (window_placement.h).

#include "engine/qt/window/window_placement.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/media/picture_in_picture_room.h"
#include "engine/qt/process/profile_prefs.h"

namespace cef_engine {

namespace {

constexpr char kPrefKey[] = "window_placement";
constexpr int kSettleMs = 500;
// Far more than Qt's saved geometry takes; anything longer is not ours.
constexpr int kMaxSavedBytes = 4096;
// Room for a window manager's frame around a window being fitted: its
// title bar above, borders elsewhere.
constexpr QMargins kFrameAllowance(8, 40, 8, 8);

}  // namespace

WindowPlacement::WindowPlacement(CefBrowserImpl* browser) : PageRoom(browser) {
  settle_.setSingleShot(true);
  settle_.setInterval(kSettleMs);
  connect(&settle_, &QTimer::timeout, this, &WindowPlacement::Save);
  QWebEngineView* view = QWebEngineView::forPage(page());
  if (!view)
    return;
  view->installEventFilter(this);
  // A browser view is its own (hidden) widget until a window adopts it.
  if (browser->hosting() == CefBrowserImpl::Hosting::kNativeWindow ||
      view->parentWidget()) {
    Attach();
  }
}

void WindowPlacement::Attach() {
  QWebEngineView* view = QWebEngineView::forPage(page());
  QWidget* top = view ? view->window() : nullptr;
  if (!top || top == top_)
    return;
  if (top_)
    top_->removeEventFilter(this);
  top_ = top;
  top_->installEventFilter(this);
  if (!restored_ && !top_->isVisible())
    Restore(top_);
}

void WindowPlacement::Restore(QWidget* top) {
  restored_ = true;
  ProfilePrefs* prefs = ProfilePrefs::Of(page()->profile());
  if (!prefs)
    return;
  const QString saved = prefs->Get(QString::fromLatin1(kPrefKey)).toString();
  if (saved.isEmpty() || saved.size() > kMaxSavedBytes)
    return;
  // Qt's own record of a window's place (its size, place and state). A
  // record it cannot read changes nothing.
  if (!top->restoreGeometry(QByteArray::fromBase64(saved.toLatin1())))
    return;
  FitToScreens(top);
}

void WindowPlacement::FitToScreens(QWidget* top) {
  // Qt moves a restored window only when it would be wholly off the
  // screens; Chromium fits a window that the screens of this start do not
  // hold whole (WindowSizer): the screen it is most on, else the primary
  // one, and within it smaller if need be, then moved in. The window's
  // frame is not known before it shows, so room is left for one. A
  // maximized window is the window manager's to fit.
  if (top->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
    return;
  const QRect saved = top->geometry();
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    // A Wayland compositor places every window itself and tells no program
    // where: the place saved means nothing, and only the size comes back,
    // within the screen the window is to open on.
    QScreen* screen = top->screen() ? top->screen()
                                    : QGuiApplication::primaryScreen();
    if (screen) {
      top->resize(saved.size().boundedTo(screen->availableGeometry().size()));
    }
    return;
  }
  QScreen* best = nullptr;
  int best_area = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect common = screen->availableGeometry().intersected(saved);
    if (common.width() * common.height() > best_area) {
      best = screen;
      best_area = common.width() * common.height();
    }
  }
  if (!best)
    best = QGuiApplication::primaryScreen();
  if (!best)
    return;
  const QRect area = best->availableGeometry().adjusted(
      kFrameAllowance.left(), kFrameAllowance.top(), -kFrameAllowance.right(),
      -kFrameAllowance.bottom());
  if (area.isEmpty() || area.contains(saved))
    return;
  QRect fitted(saved.topLeft(), saved.size().boundedTo(area.size()));
  fitted.moveLeft(
      qBound(area.left(), fitted.left(), area.right() - fitted.width() + 1));
  fitted.moveTop(
      qBound(area.top(), fitted.top(), area.bottom() - fitted.height() + 1));
  top->setGeometry(fitted);
}

void WindowPlacement::Save() {
  settle_.stop();
  // A fullscreen window keeps the place it had before (the fullscreen
  // controller gives it back), and so does the small window of
  // picture-in-picture; a minimized one keeps its last one too.
  if (!top_ || top_->isFullScreen() || top_->isMinimized() ||
      PictureInPictureRoom::IsSmallWindow(top_))
    return;
  Write();
}

void WindowPlacement::Write() {
  ProfilePrefs* prefs = ProfilePrefs::Of(page()->profile());
  if (!prefs)
    return;
  prefs->Set(QString::fromLatin1(kPrefKey),
             QString::fromLatin1(top_->saveGeometry().toBase64()));
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  if (watched != top_) {
    // The view: into a window, or out of one.
    if (event->type() == QEvent::ParentChange && browser())
      Attach();
    return false;
  }
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowStateChange:
      if (top_->isVisible() && browser())
        settle_.start();
      break;
    case QEvent::DynamicPropertyChange:
      // About to become picture-in-picture's small window, not moved yet:
      // a place that changed and waits to be saved is the full window's.
      if (static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() ==
              PictureInPictureRoom::kSmallWindowProperty &&
          PictureInPictureRoom::IsSmallWindow(top_) && settle_.isActive()) {
        settle_.stop();
        Write();
      }
      break;
    case QEvent::Hide:
      // Closing: the place it had is saved now.
      if (browser())
        Save();
      break;
    default:
      break;
  }
  return false;
}

void WindowPlacement::OnDetached() {
  // The browser has closed; its window is still there, and still placed.
  if (top_ && top_->isVisible())
    Save();
  settle_.stop();
  if (top_)
    top_->removeEventFilter(this);
  PageRoom::OnDetached();
}

}  // namespace cef_engine
