// A browser host that records what is asked of it.

#ifndef ENGINE_FAKE_FAKE_BROWSER_HOST_H_
#define ENGINE_FAKE_FAKE_BROWSER_HOST_H_

#include "include/cef_browser.h"

// Answers GetWindowHandle and TryCloseBrowser with what the test set, and
// counts the calls.
class FakeBrowserHost : public CefBrowserHost {
 public:
  FakeBrowserHost() = default;

  // CefBrowserHost methods:
  CefRefPtr<CefBrowser> GetBrowser() override;
  cef_window_handle_t GetWindowHandle() override;
  bool TryCloseBrowser() override;
  void CloseBrowser(bool force_close) override;

  // Weak: the browser handle that owns this host; FakeBrowser clears it
  // when it goes away, and GetBrowser then answers none.
  CefBrowser* browser() const { return browser_; }
  void set_browser(CefBrowser* browser) { browser_ = browser; }

  void set_window_handle(cef_window_handle_t handle) { window_handle_ = handle; }
  // What TryCloseBrowser answers; true by default.
  void set_try_close_answer(bool answer) { try_close_answer_ = answer; }

  int get_window_handle_calls() const { return get_window_handle_calls_; }
  int try_close_browser_calls() const { return try_close_browser_calls_; }
  int close_browser_calls() const { return close_browser_calls_; }

 private:
  CefBrowser* browser_ = nullptr;
  cef_window_handle_t window_handle_ = kNullWindowHandle;
  bool try_close_answer_ = true;
  int get_window_handle_calls_ = 0;
  int try_close_browser_calls_ = 0;
  int close_browser_calls_ = 0;

  IMPLEMENT_REFCOUNTING(FakeBrowserHost);
};

#endif  // ENGINE_FAKE_FAKE_BROWSER_HOST_H_
