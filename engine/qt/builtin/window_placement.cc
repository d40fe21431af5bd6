// The main window's remembered place (window_placement.h).

#include "engine/qt/builtin/window_placement.h"

#include <QByteArray>
#include <QEvent>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/process/profile_prefs.h"

namespace cef_engine {

namespace {

constexpr char kPrefKey[] = "window_placement";
constexpr int kSettleMs = 500;
// Far more than Qt's saved geometry takes; anything longer is not ours.
constexpr int kMaxSavedBytes = 4096;

}  // namespace

WindowPlacement::WindowPlacement(CefBrowserImpl* browser)
    : PageObserver(browser) {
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
  // Qt's own record of a window's place: it checks the screens there are
  // now, and moves and shrinks a window that would be off them. A record
  // it cannot read changes nothing.
  top->restoreGeometry(QByteArray::fromBase64(saved.toLatin1()));
}

void WindowPlacement::Save() {
  settle_.stop();
  // A fullscreen window keeps the place it had before (the fullscreen
  // controller gives it back); a minimized one keeps its last one too.
  if (!top_ || top_->isFullScreen() || top_->isMinimized())
    return;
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
  PageObserver::OnDetached();
}

}  // namespace cef_engine
