// A Views window on Qt (window_impl.h).

#include "engine/qt/views/window_impl.h"

#include <algorithm>

#include <QApplication>
#include <QLayout>

#include "engine/qt/browser/native_window_handle.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/views/browser_view_impl.h"
#include "engine/qt/views/window_widget.h"
#include "engine/qt/views/x11_caption.h"

// Ties a Views window to its Qt widget from creation to destruction. Create builds the widget,
// applies the delegate's answers and lists the window in the context; AddChildView then places
// browser widgets in the layout. CanNativeWindowClose says whether a close may go ahead, and
// OnNativeWindowClosed queues Destroy, which closes the browsers, tells the delegate and gives up
// the widget. destroyed_ is the state they share: once it is set, the window reports itself closed
// and calls that would change it do nothing.
CefRefPtr<CefWindowImpl> CefWindowImpl::CreateDefault(
    cef_engine::ContextQt* context,
    const QSize& size) {
  return Create(context, nullptr, size);
}

// Returns null without a context. The widget is made and stored in widget_ before the delegate is
// first asked anything, so a delegate that uses the window in its answers finds a widget behind
// it.
CefRefPtr<CefWindowImpl> CefWindowImpl::Create(
    cef_engine::ContextQt* context,
    CefRefPtr<CefWindowDelegate> delegate,
    const QSize& default_size) {
  if (!context)
    return nullptr;
  CefRefPtr<CefWindowImpl> window = new CefWindowImpl(context, delegate);
  auto* widget = new cef_engine::WindowWidget(window.get());
  window->widget_ = widget;
  context->TrackWidget(widget);

  // A default window answers as CefWindowDelegate's defaults do.
  Qt::WindowFlags flags = Qt::Window;
  // A frameless window has no title bar to hold buttons, so CanMinimize and CanMaximize are not
  // asked for it.
  if (delegate && delegate->IsFrameless(window)) {
    flags |= Qt::FramelessWindowHint;
  } else {
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowCloseButtonHint;
    if (!delegate || delegate->CanMinimize(window))
      flags |= Qt::WindowMinimizeButtonHint;
    if (!delegate || delegate->CanMaximize(window))
      flags |= Qt::WindowMaximizeButtonHint;
  }
  widget->setWindowFlags(flags);

  const CefSize preferred =
      delegate ? delegate->GetPreferredSize(window)
               : CefSize(default_size.width(), default_size.height());
  if (!preferred.IsEmpty()) {
    const QSize size(preferred.width, preferred.height);
    widget->set_preferred_size(size);
    widget->resize(size);
  }
  if (delegate) {
    const CefSize minimum = delegate->GetMinimumSize(window);
    if (!minimum.IsEmpty())
      widget->setMinimumSize(minimum.width, minimum.height);
    const CefSize maximum = delegate->GetMaximumSize(window);
    if (!maximum.IsEmpty())
      widget->setMaximumSize(maximum.width, maximum.height);
    // This has to follow the two limits, since a fixed size is a minimum and maximum in one and
    // they would overwrite it. It takes the size as it stands now: a preferred 800x600 with a
    // minimum of 1000x700 has grown to 1000x700 and is fixed there.
    if (!delegate->CanResize(window))
      widget->setFixedSize(widget->size());
  }

  // Listed before OnWindowCreated, so that a delegate looking through the context's windows from
  // there finds this one.
  context->windows().Add(window.get());
  if (delegate)
    delegate->OnWindowCreated(window);
  return window;
}

// Unlike Destroy, this closes no browser, tells the delegate nothing and leaves the widget alone;
// it only drops references. With destroyed_ set, a Destroy still queued returns at once.
void CefWindowImpl::ReleaseForShutdown() {
  destroyed_ = true;
  // The views may outlive this window in the caller's hands.
  for (const CefRefPtr<CefView>& view : children_) {
    if (CefBrowserViewImpl* browser_view = CefBrowserViewImpl::FromView(view))
      browser_view->set_window(nullptr);
  }
  children_.clear();
  delegate_ = nullptr;
}

CefWindowImpl::CefWindowImpl(cef_engine::ContextQt* context,
                             CefRefPtr<CefWindowDelegate> delegate)
    : context_(context), delegate_(delegate) {}

CefWindowImpl::~CefWindowImpl() = default;

CefRefPtr<CefBrowserView> CefWindowImpl::AsBrowserView() {
  return nullptr;
}

CefRefPtr<CefWindow> CefWindowImpl::GetWindow() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return destroyed_ ? nullptr : this;
}

void CefWindowImpl::RequestFocus() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (widget_ && !destroyed_)
    widget_->setFocus(Qt::OtherFocusReason);
}

bool CefWindowImpl::IsValid() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return !destroyed_;
}

// Takes only a browser view whose browser is still open, as widget() is null after that. Adding
// the same view again does nothing, so children_ holds no duplicates.
void CefWindowImpl::AddChildView(CefRefPtr<CefView> view) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  CefBrowserViewImpl* browser_view = CefBrowserViewImpl::FromView(view);
  if (destroyed_ || !widget_ || !browser_view || !browser_view->widget())
    return;
  if (std::find(children_.begin(), children_.end(), view) != children_.end())
    return;
  widget_->layout()->addWidget(browser_view->widget());
  browser_view->set_window(this);
  children_.push_back(view);
}

void CefWindowImpl::Show() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (destroyed_ || !widget_)
    return;
  widget_->show();
  // Untitled until the delegate or the page says otherwise; Qt alone
  // would caption it with the application's name.
  if (widget_->windowTitle().isEmpty())
    cef_engine::SetWindowCaption(widget_, QString());
  // Like a Views window, a shown window is the active one, so that typing
  // reaches its focused view without a click.
  widget_->activateWindow();
  widget_->raise();
}

void CefWindowImpl::Hide() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (!destroyed_ && widget_)
    widget_->hide();
}

void CefWindowImpl::Close() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (!destroyed_ && widget_)
    widget_->close();
}

bool CefWindowImpl::IsClosed() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return destroyed_;
}

void CefWindowImpl::SetTitle(const CefString& title) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (destroyed_ || !widget_)
    return;
  cef_engine::SetWindowCaption(widget_, cef_engine::ToQString(title));
}

CefString CefWindowImpl::GetTitle() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return (destroyed_ || !widget_)
             ? CefString()
             : cef_engine::ToCefString(widget_->windowTitle());
}

cef_window_handle_t CefWindowImpl::GetWindowHandle() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return destroyed_ ? kNullWindowHandle
                    : cef_engine::NativeWindowHandle(widget_);
}

// A delegate decides alone: its CanClose replaces the question to the browsers, which are asked
// here only when there is no delegate. A destroyed window has nothing left to ask and never holds
// up the close.
bool CefWindowImpl::CanNativeWindowClose() {
  if (destroyed_)
    return true;
  CefRefPtr<CefWindowImpl> self = this;
  return delegate_ ? delegate_->CanClose(this) : BrowsersAgreeToClose();
}

bool CefWindowImpl::BrowsersAgreeToClose() {
  // Each browser is asked, even after one has said no, so that every page
  // runs its beforeunload; the window closes once all have agreed.
  bool agreed = true;
  // Looping over a copy keeps the iteration valid if children_ changes during TryCloseBrowser. A
  // view whose browser has closed gives null below and counts as agreeing, as does a window
  // without views.
  const std::vector<CefRefPtr<CefView>> children = children_;
  for (const CefRefPtr<CefView>& view : children) {
    CefRefPtr<CefBrowserView> browser_view = view->AsBrowserView();
    CefRefPtr<CefBrowser> browser =
        browser_view ? browser_view->GetBrowser() : nullptr;
    if (browser && !browser->GetHost()->TryCloseBrowser())
      agreed = false;
  }
  return agreed;
}

void CefWindowImpl::OnNativeWindowClosed() {
  // Finish outside the close event: Destroy deletes the widget delivering it.
  CefRefPtr<CefWindowImpl> self = this;
  // The captured reference keeps the window alive until the queued Destroy has run.
  QMetaObject::invokeMethod(
      qApp, [self] { self->Destroy(); }, Qt::QueuedConnection);
}

void CefWindowImpl::Destroy() {
  if (destroyed_)
    return;
  // Keeps this object alive to the last line, even if the callbacks and the removal below drop the
  // other references.
  CefRefPtr<CefWindowImpl> self = this;
  // Browsers first (their OnBeforeClose), then the delegate. A copy: a
  // client's OnBeforeClose may add a view to this window.
  const std::vector<CefRefPtr<CefView>> children = children_;
  for (const CefRefPtr<CefView>& view : children) {
    if (CefBrowserViewImpl* browser_view = CefBrowserViewImpl::FromView(view))
      browser_view->DestroyBrowser();
  }
  // Set before the delegate is told, so inside OnWindowDestroyed the window reads as closed and
  // AddChildView refuses new views.
  destroyed_ = true;
  if (delegate_)
    delegate_->OnWindowDestroyed(this);
  // This goes over children_ itself, not the earlier copy, so a view added during OnBeforeClose
  // also loses its pointer to this window.
  for (const CefRefPtr<CefView>& view : children_) {
    if (CefBrowserViewImpl* browser_view = CefBrowserViewImpl::FromView(view))
      browser_view->set_window(nullptr);
  }
  children_.clear();
  delegate_ = nullptr;
  if (widget_) {
    widget_->DetachWindow();
    widget_->hide();
    // Deletion waits for the event loop, so the widget stays valid for any of its own code still
    // on the stack.
    widget_->deleteLater();
  }
  context_->windows().Remove(this);
}
