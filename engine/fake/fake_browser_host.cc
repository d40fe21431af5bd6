#include "engine/fake/fake_browser_host.h"

#include "engine/fake/fake_engine.h"

CefRefPtr<CefBrowser> FakeBrowserHost::GetBrowser() {
  return browser_;
}

cef_window_handle_t FakeBrowserHost::GetWindowHandle() {
  FakeEngine::Get().Record("CefBrowserHost::GetWindowHandle");
  ++get_window_handle_calls_;
  return window_handle_;
}

bool FakeBrowserHost::TryCloseBrowser() {
  FakeEngine::Get().Record("CefBrowserHost::TryCloseBrowser");
  ++try_close_browser_calls_;
  return try_close_answer_;
}

void FakeBrowserHost::CloseBrowser(bool force_close) {
  FakeEngine::Get().Record("CefBrowserHost::CloseBrowser");
  ++close_browser_calls_;
}

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& window_info,
                                   CefRefPtr<CefClient> client,
                                   const CefString& url,
                                   const CefBrowserSettings& settings,
                                   CefRefPtr<CefDictionaryValue> extra_info,
                                   CefRefPtr<CefRequestContext> request_context) {
  return FakeEngine::Get().CreateBrowser(window_info, client, url, extra_info,
                                         request_context);
}
