#include "engine/fake/fake_browser_host.h"

#include "engine/fake/fake_engine.h"
#include "engine/fake/fake_window.h"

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
  if (try_close_answer_)
    return *try_close_answer_;
  if (closed_ || close_agreed_)
    return true;
  // One beforeunload at a time; the answer comes with AgreeToClose or
  // DeclineClose.
  close_requested_ = true;
  return false;
}

void FakeBrowserHost::CloseBrowser(bool force_close) {
  FakeEngine::Get().Record("CefBrowserHost::CloseBrowser");
  ++close_browser_calls_;
  if (closed_)
    return;
  if (!force_close) {
    TryCloseBrowser();
    return;
  }
  // No question for the page; the chain runs on the loop's next turn,
  // which AgreeToClose stands for.
  close_requested_ = true;
}

void FakeBrowserHost::AgreeToClose() {
  if (closed_ || !close_requested_)
    return;
  CefRefPtr<FakeBrowserHost> self = this;  // The chain may drop the others.
  close_requested_ = false;
  close_agreed_ = true;
  bool handled = false;
  if (client_ && browser_) {
    if (CefRefPtr<CefLifeSpanHandler> handler = client_->GetLifeSpanHandler())
      handled = handler->DoClose(browser_);
  }
  if (handled)
    return;  // The client closes the window itself.
  if (window_)
    window_->Close();  // Asked again; this time the browser agrees.
  else
    Destroy();
}

void FakeBrowserHost::Destroy() {
  if (closed_)
    return;
  CefRefPtr<FakeBrowserHost> self = this;
  closed_ = true;
  CefRefPtr<CefClient> client = client_;
  client_ = nullptr;
  if (client && browser_) {
    if (CefRefPtr<CefLifeSpanHandler> handler = client->GetLifeSpanHandler())
      handler->OnBeforeClose(browser_);
  }
}

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefDictionaryValue> extra_info,
    CefRefPtr<CefRequestContext> request_context) {
  return FakeEngine::Get().CreateBrowser(window_info, client, url, extra_info,
                                         request_context);
}
