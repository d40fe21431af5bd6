// The keys of a page's window (window_keys.h).

#include "engine/qt/builtin/window_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/builtin/find_bar.h"
#include "engine/qt/builtin/fullscreen_controller.h"
#include "engine/qt/builtin/print_request_qt.h"
#include "engine/qt/builtin/site_zoom.h"

namespace cef_engine {

namespace {

// Marks the hidden parent made in the constructor, so that eventFilter can tell it from the widget
// of a real window, which several views may share.
constexpr char kKeyParentName[] = "WindowKeysParent";

enum class Command {
  kNone,
  kFullscreen,
  kReload,
  kReloadBypassingCache,
  kZoomIn,
  kZoomOut,
  kZoomReset,
  kBack,
  kForward,
  kClose,
  kQuit,
  kFind,
  kFindNext,
  kFindPrevious,
  kPrint,
};

// Chromium's accelerators on Linux for these commands (with Ctrl+Q beside
// Chromium's Ctrl+Shift+Q for quitting).
Command CommandFor(const QKeyEvent& key) {
  // Keeps just these four modifiers, so that the keypad flag does not spoil the exact comparisons
  // below: Ctrl with the keypad's plus arrives as Ctrl and Keypad, and is reduced to Ctrl. Meta is
  // kept so that Meta+F5, for one, matches nothing and goes on to others.
  const Qt::KeyboardModifiers mods =
      key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier |
                         Qt::AltModifier | Qt::MetaModifier);
  constexpr Qt::KeyboardModifiers kNone;
  constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
  constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
  const Qt::KeyboardModifiers kCtrlShift = kCtrl | kShift;
  switch (key.key()) {
    case Qt::Key_F11:
      return mods == kNone ? Command::kFullscreen : Command::kNone;
    case Qt::Key_F5:
      if (mods == kNone)
        return Command::kReload;
      if (mods == kShift || mods == kCtrl)
        return Command::kReloadBypassingCache;
      return Command::kNone;
    case Qt::Key_R:
      if (mods == kCtrl)
        return Command::kReload;
      if (mods == kCtrlShift)
        return Command::kReloadBypassingCache;
      return Command::kNone;
    case Qt::Key_Refresh:
      return mods == kNone ? Command::kReload : Command::kNone;
    // Ctrl+plus is Ctrl+Shift+equals on most layouts, and Ctrl with the
    // keypad's plus; either way with or without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return (mods == kCtrl || mods == kCtrlShift) ? Command::kZoomIn
                                                   : Command::kNone;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return (mods == kCtrl || mods == kCtrlShift) ? Command::kZoomOut
                                                   : Command::kNone;
    case Qt::Key_0:
      return mods == kCtrl ? Command::kZoomReset : Command::kNone;
    case Qt::Key_Left:
      return mods == kAlt ? Command::kBack : Command::kNone;
    case Qt::Key_Right:
      return mods == kAlt ? Command::kForward : Command::kNone;
    case Qt::Key_Back:
      return mods == kNone ? Command::kBack : Command::kNone;
    case Qt::Key_Forward:
      return mods == kNone ? Command::kForward : Command::kNone;
    case Qt::Key_W:
    case Qt::Key_F4:
      return mods == kCtrl ? Command::kClose : Command::kNone;
    case Qt::Key_Q:
      return (mods == kCtrl || mods == kCtrlShift) ? Command::kQuit
                                                   : Command::kNone;
    case Qt::Key_F:
      return mods == kCtrl ? Command::kFind : Command::kNone;
    case Qt::Key_G:
      if (mods == kCtrl)
        return Command::kFindNext;
      return mods == kCtrlShift ? Command::kFindPrevious : Command::kNone;
    case Qt::Key_F3:
      if (mods == kNone)
        return Command::kFindNext;
      return mods == kShift ? Command::kFindPrevious : Command::kNone;
    case Qt::Key_P:
      return mods == kCtrl ? Command::kPrint : Command::kNone;
    default:
      return Command::kNone;
  }
}

// Finds the page's room of the given type among its direct children, or null if the page has none.
// The type needs its own Q_OBJECT, since findChild tells types apart by their meta-object.
template <typename Room>
Room* RoomOf(QWebEnginePage* page) {
  return page->findChild<Room*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace

WindowKeys::WindowKeys(CefBrowserImpl* browser) : PageObserver(browser) {
  QWebEngineView* view = View();
  if (!view)
    return;
  // Qt WebEngine passes keys the page left unused to the view's parent widget, so a view without a
  // parent would never offer them to this filter. The Qt::Window flag keeps the view a window of
  // its own despite its new parent.
  if (browser->hosting() == CefBrowserImpl::Hosting::kNativeWindow &&
      !view->parentWidget()) {
    // Never shown, so never given an X window: the view stays a top-level
    // window with no transient owner. It goes with the view.
    auto* key_parent = new QWidget;
    key_parent->setObjectName(QString::fromLatin1(kKeyParentName));
    view->setParent(key_parent, view->windowFlags() | Qt::Window);
    connect(view, &QObject::destroyed, key_parent, &QObject::deleteLater);
  }
  // The filter goes in after the reparenting above, so that ParentChange event is not seen here;
  // WatchParent is called directly to pick up the current parent.
  view->installEventFilter(this);
  WatchParent();
}

QWebEngineView* WindowKeys::View() const {
  return QWebEngineView::forPage(page());
}

// Moves the event filter from the old parent to the new one, so that keys in a window the view has
// left no longer reach this room. Does nothing if the parent is unchanged, and ends with no parent
// watched if the view has none.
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

// Sees key presses at two places, the view and its parent, and swallows those that Handle takes as
// a command. Everything else passes on untouched, as do all events once the browser is detached.
bool WindowKeys::eventFilter(QObject* watched, QEvent* event) {
  if (!browser())
    return false;
  QWebEngineView* view = View();
  if (!view)
    return false;
  // A view may be put into a Views window after this room was built, so the watched parent has to
  // follow it.
  if (watched == view && event->type() == QEvent::ParentChange) {
    WatchParent();
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  // The hidden parent skips the focus test, as it serves this one view.
  if (watched == parent_ && watched->objectName() != QLatin1String(kKeyParentName)) {
    // A window's widget hears the keys of every view in it: only those
    // typed into this page are this room's.
    QWidget* focus = QApplication::focusWidget();
    // Focus usually sits on a rendering child inside the view, not on the view itself, so
    // descendants count too. With two views in one window, both rooms hear a key, and the one
    // holding the focus acts on it.
    if (!focus || (focus != view && !view->isAncestorOf(focus)))
      return false;
  } else if (watched != view && watched != parent_) {
    return false;
  }
  auto* key = static_cast<QKeyEvent*>(event);
  if (!Handle(*key))
    return false;
  // Accepting the event and returning true both end its journey, so that no widget further up acts
  // on the same key.
  key->accept();
  return true;
}

// Carries out the key's command and returns whether the key was one. A command whose room is
// missing on this page still returns true, so its key is consumed without effect. The caller has
// already checked that the view exists.
bool WindowKeys::Handle(const QKeyEvent& key) {
  QWebEngineView* view = View();
  PageQt* page = this->page();
  switch (CommandFor(key)) {
    case Command::kNone:
      return false;
    case Command::kFullscreen:
      if (auto* fullscreen = RoomOf<FullscreenController>(page))
        fullscreen->ToggleWindowFullscreen();
      return true;
    case Command::kReload:
      page->triggerAction(QWebEnginePage::Reload);
      return true;
    case Command::kReloadBypassingCache:
      page->triggerAction(QWebEnginePage::ReloadAndBypassCache);
      return true;
    case Command::kZoomIn:
    case Command::kZoomOut:
    case Command::kZoomReset:
      if (auto* zoom = RoomOf<SiteZoom>(page)) {
        const Command command = CommandFor(key);
        if (command == Command::kZoomIn)
          zoom->ZoomIn();
        else if (command == Command::kZoomOut)
          zoom->ZoomOut();
        else
          zoom->Reset();
      }
      return true;
    case Command::kBack:
      page->triggerAction(QWebEnginePage::Back);
      return true;
    case Command::kForward:
      page->triggerAction(QWebEnginePage::Forward);
      return true;
    case Command::kClose: {
      // The window's own close, as its close button: the page's leave box
      // first. After this key's delivery, which the close may end.
      QPointer<QWidget> top = view->window();
      // The window may be deleted before the timer fires, so the lambda holds a guarded pointer
      // and checks it.
      QTimer::singleShot(0, qApp, [top] {
        if (top)
          top->close();
      });
      return true;
    }
    case Command::kQuit:
      // Put off for the same reason as the close above. The lambda captures nothing, so it still
      // works if this room has gone by then.
      QTimer::singleShot(0, qApp, [] { CloseAllWindows(); });
      return true;
    case Command::kFind:
      FindBar::OpenFor(view);
      return true;
    case Command::kFindNext:
    case Command::kFindPrevious:
      // With no find bar open there is no search to continue, so the key opens the bar instead, as
      // Ctrl+F does.
      if (FindBar* bar = FindBar::OpenOf(view))
        bar->FindNext(CommandFor(key) == Command::kFindPrevious);
      else
        FindBar::OpenFor(view);
      return true;
    case Command::kPrint:
      if (auto* print = RoomOf<PrintRequestQt>(page))
        print->Print();
      return true;
  }
  return false;
}

// Works in two passes, collecting first and closing afterwards, because a close can delete widgets
// that the walk over allWidgets has yet to reach.
void WindowKeys::CloseAllWindows() {
  // Every browser of the client, each closing as its window's close
  // button would close it, so that each page may ask its leave box; one
  // whose user stays keeps its window, as the others go.
  QList<QPointer<QWidget>> windows;
  QList<CefRefPtr<CefBrowserImpl>> hidden;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* view = qobject_cast<QWebEngineView*>(widget);
    // Web views whose page is not the engine's own PageQt yield null here and are skipped.
    auto* page = view ? qobject_cast<PageQt*>(view->page()) : nullptr;
    CefBrowserImpl* browser = page ? page->browser() : nullptr;
    if (!browser || browser->IsClosed())
      continue;
    QWidget* top = browser->TopLevel();
    if (top && top->isVisible()) {
      // A window that holds several views is listed once, so it is asked to close once.
      if (!windows.contains(top))
        windows.append(top);
    } else {
      hidden.append(browser);  // A window not shown yet.
    }
  }
  for (const QPointer<QWidget>& top : windows) {
    // An earlier close may have deleted this window, in which case its guarded pointer is null.
    if (top)
      top->close();
  }
  // These have no visible window to close, so the browser is asked directly, and without force.
  // The list's references keep each browser alive until its turn.
  for (const CefRefPtr<CefBrowserImpl>& browser : hidden)
    browser->CloseBrowser(false);
}

}  // namespace cef_engine
