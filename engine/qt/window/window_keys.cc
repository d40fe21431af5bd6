// The keys of a page's window (window_keys.h).

#include "engine/qt/window/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/media/picture_in_picture_room.h"
#include "engine/qt/core/window_commands.h"
#include "engine/qt/media/fullscreen_controller.h"
#include "engine/qt/window/crash_page.h"
#include "engine/qt/window/find_bar.h"
#include "engine/qt/window/print_request_qt.h"
#include "engine/qt/window/site_zoom.h"

namespace cef_engine {

namespace {

constexpr char kKeyParentName[] = "WindowKeysParent";

template <typename Room>
Room* RoomOf(QWebEnginePage* page) {
  return page->findChild<Room*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

WindowKeys::WindowKeys(CefBrowserImpl* browser) : PageRoom(browser) {
  QWebEngineView* view = View();
  if (!view)
    return;
  if (browser->hosting() == CefBrowserImpl::Hosting::kNativeWindow &&
      !view->parentWidget()) {
    // Never shown, so never given an X window: the view stays a top-level
    // window with no transient owner. It goes with the view.
    auto* key_parent = new QWidget;
    key_parent->setObjectName(QString::fromLatin1(kKeyParentName));
    view->setParent(key_parent, view->windowFlags() | Qt::Window);
    connect(view, &QObject::destroyed, key_parent, &QObject::deleteLater);
  }
  view->installEventFilter(this);
  WatchParent();
}

QWebEngineView* WindowKeys::View() const {
  return QWebEngineView::forPage(page());
}

void WindowKeys::WatchParent() {
  QWebEngineView* view = View();
  QWidget* parent = view ? view->parentWidget() : nullptr;
  if (parent == parent_)
    return;
  if (parent_)
    parent_->removeEventFilter(this);
  parent_ = parent;
  if (parent_)
    parent_->installEventFilter(this);
}

bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!browser())
    return false;
  QWebEngineView* view = View();
  if (!view)
    return false;
  if (watched == view && event->type() == QEvent::ParentChange) {
    WatchParent();
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  const bool own_parent =
      watched->objectName() == QLatin1String(kKeyParentName);
  if (watched == parent_ && !own_parent) {
    // A window's widget hears the keys of every view in it: only those
    // typed into this page are this room's.
    QWidget* focus = QApplication::focusWidget();
    if (!focus || (focus != view && !view->isAncestorOf(focus)))
      return false;
  } else if (watched != view && watched != parent_) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (!Handle(*key))
    return false;
  key->accept();
  return true;
}

bool WindowKeys::Handle(const QKeyEvent& key) {
  QWebEngineView* view = View();
  PageQt* page = this->page();
  const WindowCommand command = WindowCommandForKey(key.key(), key.modifiers());
  switch (command) {
    case WindowCommand::kNone:
      return false;
    case WindowCommand::kFullscreen:
      if (auto* fullscreen = RoomOf<FullscreenController>(page))
        fullscreen->ToggleWindowFullscreen();
      return true;
    case WindowCommand::kReload:
    case WindowCommand::kReloadBypassingCache:
      // The engine's page for a dead one reloads the dead page's address.
      if (auto* crash = RoomOf<CrashPage>(page); crash && crash->Showing())
        crash->Reload();
      else if (command == WindowCommand::kReload)
        page->triggerAction(QWebEnginePage::Reload);
      else
        page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
      return true;
    case WindowCommand::kZoomIn:
    case WindowCommand::kZoomOut:
    case WindowCommand::kZoomReset:
      if (auto* zoom = RoomOf<SiteZoom>(page)) {
        if (command == WindowCommand::kZoomIn)
          zoom->ZoomIn();
        else if (command == WindowCommand::kZoomOut)
          zoom->ZoomOut();
        else
          zoom->Reset();
      }
      return true;
    case WindowCommand::kBack:
      page->triggerAction(QWebEnginePage::Back);
      return true;
    case WindowCommand::kForward:
      page->triggerAction(QWebEnginePage::Forward);
      return true;
    case WindowCommand::kClose: {
      // The window's own close, as its close button: the page's leave box
      // first. After this key's delivery, which the close may end.
      QPointer<QWidget> top = view->window();
      QTimer::singleShot(0, qApp, [top] {
        if (top)
          top->close();
      });
      return true;
    }
    case WindowCommand::kQuit:
      QTimer::singleShot(0, qApp, [] { CloseAllWindows(); });
      return true;
    case WindowCommand::kFind:
      FindBar::OpenFor(view);
      return true;
    case WindowCommand::kFindNext:
    case WindowCommand::kFindPrevious:
      if (FindBar* bar = FindBar::OpenOf(view))
        bar->FindNext(command == WindowCommand::kFindPrevious);
      else
        FindBar::OpenFor(view);
      return true;
    case WindowCommand::kPrint:
      if (auto* print = RoomOf<PrintRequestQt>(page))
        print->Print();
      return true;
    case WindowCommand::kPictureInPicture:
      // The page had the key first, so it holds the key's gesture now.
      if (auto* pip = RoomOf<PictureInPictureRoom>(page))
        pip->Toggle();
      return true;
  }
  return false;
}

void WindowKeys::CloseAllWindows() {
  // Every browser of the client, each closing as its window's close
  // button would close it, so that each page may ask its leave box; one
  // whose user stays keeps its window, as the others go.
  QList<QPointer<QWidget>> windows;
  QList<CefRefPtr<CefBrowserImpl>> hidden;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* view = qobject_cast<QWebEngineView*>(widget);
    CefBrowserImpl* browser =
        view ? CefBrowserImpl::FromPage(view->page()) : nullptr;
    if (!browser || browser->IsClosed())
      continue;
    QWidget* top = browser->TopLevel();
    if (top && top->isVisible()) {
      if (!windows.contains(top))
        windows.append(top);
    } else {
      hidden.append(browser);  // A window not shown yet.
    }
  }
  for (const QPointer<QWidget>& top : windows) {
    if (top)
      top->close();
  }
  for (const CefRefPtr<CefBrowserImpl>& browser : hidden)
    browser->CloseBrowser(false);
}

}  // namespace cef_engine
