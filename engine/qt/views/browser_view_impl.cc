// A browser shown as a view (browser_view_impl.h).

#include "engine/qt/views/browser_view_impl.h"

#include "engine/qt/core/ui_thread.h"
#include "include/views/cef_window.h"

// Presents a browser as a view in the Views API. The view holds a counted reference to the
// browser, which in turn is given a plain pointer to the view for GetForBrowser to find. Once the
// browser has closed, GetBrowser and widget return null, and callers have to check for it.
CefBrowserViewImpl::CefBrowserViewImpl(CefRefPtr<CefBrowserImpl> browser)
    : browser_(browser) {
  browser_->set_browser_view(this);
}

CefBrowserViewImpl::~CefBrowserViewImpl() {
  // Others may still hold the browser, which must not keep a pointer to a deleted view.
  browser_->set_browser_view(nullptr);
}

CefBrowserViewImpl* CefBrowserViewImpl::FromView(CefRefPtr<CefView> view) {
  return dynamic_cast<CefBrowserViewImpl*>(view.get());
}

CefRefPtr<CefWindow> CefBrowserViewImpl::GetWindow() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  // A window that is being destroyed already counts as closed before it clears window_, so its
  // delegate gets null here from OnWindowDestroyed.
  return (window_ && !window_->IsClosed()) ? window_ : nullptr;
}

void CefBrowserViewImpl::RequestFocus() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (QWidget* w = widget())
    w->setFocus(Qt::OtherFocusReason);
}

bool CefBrowserViewImpl::IsValid() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return !browser_->IsClosed();
}

CefRefPtr<CefBrowser> CefBrowserViewImpl::GetBrowser() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return browser_->IsClosed() ? nullptr : browser_.get();
}

QWidget* CefBrowserViewImpl::widget() const {
  return browser_->IsClosed() ? nullptr : browser_->view();
}

void CefBrowserViewImpl::DestroyBrowser() {
  browser_->Destroy();
}

CefRefPtr<CefBrowserView> CefBrowserView::GetForBrowser(
    CefRefPtr<CefBrowser> browser) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  CefBrowserImpl* impl = CefBrowserImpl::FromBrowser(browser);
  return impl ? impl->browser_view() : nullptr;
}
