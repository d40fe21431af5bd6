/*
 * Answers view calls from what a test has set, journaling the lookups and focus requests. The two
 * static functions at the end pass creation and lookup on to FakeEngine, which keeps the list of
 * views.
 */
#include "engine/fake/fake_browser_view.h"

#include "engine/fake/fake_engine.h"

CefRefPtr<CefBrowserView> FakeBrowserView::AsBrowserView() {
  return this;
}

CefRefPtr<CefPanel> FakeBrowserView::AsPanel() {
  return nullptr;
}

CefRefPtr<CefWindow> FakeBrowserView::GetWindow() {
  FakeEngine::Get().Record("CefView::GetWindow");
  ++get_window_calls_;
  return window_;
}

void FakeBrowserView::RequestFocus() {
  // Focus does not move; a test sees just the journal entry and the count.
  FakeEngine::Get().Record("CefView::RequestFocus");
  ++request_focus_calls_;
}

bool FakeBrowserView::IsValid() {
  return true;
}

CefRefPtr<CefBrowser> FakeBrowserView::GetBrowser() {
  FakeEngine::Get().Record("CefBrowserView::GetBrowser");
  return browser_;
}

// `settings` is not passed on, so the engine's record of the call has no trace of it.
CefRefPtr<CefBrowserView> CefBrowserView::CreateBrowserView(
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefDictionaryValue> extra_info,
    CefRefPtr<CefRequestContext> request_context,
    CefRefPtr<CefBrowserViewDelegate> delegate) {
  return FakeEngine::Get().CreateBrowserView(client, url, extra_info,
                                             request_context, delegate);
}

CefRefPtr<CefBrowserView> CefBrowserView::GetForBrowser(
    CefRefPtr<CefBrowser> browser) {
  return FakeEngine::Get().GetForBrowser(browser);
}
