/*
 * Hosts a browser inside a Views window. The view object holds a counted reference to its browser,
 * and the browser holds a plain pointer back, set in the constructor and cleared in the
 * destructor. Once the browser has closed, the accessors for it and for its widget give null. A
 * view made for the client is built, announced and loaded in that order. A popup is put into a
 * window of its own before it is announced, and gets no load here because Qt supplies its
 * contents.
 */
#include "engine/qt/browser_view_impl.h"

#include <QApplication>

#include "engine/qt/window_impl.h"
#include "include/views/cef_window.h"

CefBrowserViewImpl::CefBrowserViewImpl(CefRefPtr<CefBrowserImpl> browser)
    : browser_(browser) {
  browser_->set_browser_view(this);
}

CefBrowserViewImpl::~CefBrowserViewImpl() {
  browser_->set_browser_view(nullptr);
}

CefBrowserViewImpl* CefBrowserViewImpl::FromView(CefRefPtr<CefView> view) {
  return dynamic_cast<CefBrowserViewImpl*>(view.get());
}

// A window that has closed counts as no window, even while window_ still refers to it.
CefRefPtr<CefWindow> CefBrowserViewImpl::GetWindow() {
  return (window_ && !window_->IsClosed()) ? window_ : nullptr;
}

void CefBrowserViewImpl::RequestFocus() {
  if (QWidget* w = widget())
    w->setFocus(Qt::OtherFocusReason);
}

bool CefBrowserViewImpl::IsValid() {
  return !browser_->IsClosed();
}

CefRefPtr<CefBrowser> CefBrowserViewImpl::GetBrowser() {
  return browser_->IsClosed() ? nullptr : browser_.get();
}

// Asks the browser anew on each call, so RequestFocus finds null after a close and does nothing.
QWidget* CefBrowserViewImpl::widget() const {
  return browser_->IsClosed() ? nullptr : browser_->view();
}

void CefBrowserViewImpl::DestroyBrowser() {
  browser_->Destroy();
}

CefRefPtr<CefBrowserView> CefBrowserView::CreateBrowserView(
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefDictionaryValue> extra_info,
    CefRefPtr<CefRequestContext> request_context,
    CefRefPtr<CefBrowserViewDelegate> delegate) {
  CefRefPtr<CefBrowserImpl> browser = CefBrowserImpl::Create(
      client, CefBrowserImpl::Hosting::kBrowserView, false);
  if (!browser)
    return nullptr;
  // The constructor links view and browser, so a client that calls GetForBrowser from
  // OnAfterCreated already finds this view. Loading comes last, so that the client knows the
  // browser before its first navigation.
  CefRefPtr<CefBrowserView> view = new CefBrowserViewImpl(browser);
  browser->NotifyCreated();
  browser->LoadURL(url);
  return view;
}

CefRefPtr<CefBrowserView> CefBrowserView::GetForBrowser(
    CefRefPtr<CefBrowser> browser) {
  CefBrowserImpl* impl = CefBrowserImpl::FromBrowser(browser);
  // Null both for a browser that is not the engine's and for one with no browser view, such as a
  // browser in its own native window.
  return impl ? impl->browser_view() : nullptr;
}

namespace cef_engine {

namespace {

// What a default popup window does: show its one browser view and close
// only when the browser agrees.
class PopupWindowDelegate : public CefWindowDelegate {
 public:
  PopupWindowDelegate(CefRefPtr<CefBrowserView> view, const QSize& size)
      : view_(view), size_(size.width(), size.height()) {}

  // CefViewDelegate methods:
  CefSize GetPreferredSize(CefRefPtr<CefView> view) override { return size_; }

  // CefWindowDelegate methods:
  void OnWindowCreated(CefRefPtr<CefWindow> window) override {
    window->AddChildView(view_);
    // Shown once Qt has put the new contents into the page (the popup is
    // created while Qt answers newWindowRequested), so that the view's
    // rendering child exists before the window is mapped; added later,
    // the child makes Qt replace the mapped X window.
    CefRefPtr<CefBrowserView> view = view_;
    // The lambda copies both references, so window and view stay alive until the queued call runs,
    // even if the delegate has dropped view_ by then.
    QMetaObject::invokeMethod(
        qApp,
        [window, view] {
          window->Show();
          view->RequestFocus();
        },
        Qt::QueuedConnection);
  }
  void OnWindowDestroyed(CefRefPtr<CefWindow> window) override {
    view_ = nullptr;
  }
  bool CanClose(CefRefPtr<CefWindow> window) override {
    // With the view dropped or the browser closed there is no page left to ask, so the window may
    // close at once. Otherwise TryCloseBrowser decides.
    CefRefPtr<CefBrowser> browser = view_ ? view_->GetBrowser() : nullptr;
    return browser ? browser->GetHost()->TryCloseBrowser() : true;
  }

 private:
  CefRefPtr<CefBrowserView> view_;
  const CefSize size_;

  IMPLEMENT_REFCOUNTING(PopupWindowDelegate);
};

}  // namespace

CefRefPtr<CefBrowserView> CreatePopupBrowserView(CefRefPtr<CefClient> client,
                                                 const QSize& size) {
  CefRefPtr<CefBrowserImpl> browser = CefBrowserImpl::Create(
      client, CefBrowserImpl::Hosting::kBrowserView, true);
  if (!browser)
    return nullptr;
  CefRefPtr<CefBrowserView> view = new CefBrowserViewImpl(browser);
  // The window comes before NotifyCreated, so the view is already handed to a window when
  // OnAfterCreated runs.
  CefWindow::CreateTopLevelWindow(new PopupWindowDelegate(view, size));
  browser->NotifyCreated();
  return view;
}

}  // namespace cef_engine
