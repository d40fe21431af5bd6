// A browser view whose browser and window the test chooses.

#ifndef ENGINE_FAKE_FAKE_BROWSER_VIEW_H_
#define ENGINE_FAKE_FAKE_BROWSER_VIEW_H_

#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

// GetBrowser and GetWindow answer what was set (none by default);
// RequestFocus is counted. Holding a window that also holds this view
// would make a cycle: FakeWindow keeps its children uncounted for that.
class FakeBrowserView : public CefBrowserView {
 public:
  FakeBrowserView() = default;

  // CefView methods:
  CefRefPtr<CefBrowserView> AsBrowserView() override;
  CefRefPtr<CefPanel> AsPanel() override;
  CefRefPtr<CefWindow> GetWindow() override;
  void RequestFocus() override;
  bool IsValid() override;

  // CefBrowserView methods:
  CefRefPtr<CefBrowser> GetBrowser() override;

  void set_browser(CefRefPtr<CefBrowser> browser) { browser_ = browser; }
  // The browser, without recording a call.
  const CefRefPtr<CefBrowser>& browser() const { return browser_; }
  void set_window(CefRefPtr<CefWindow> window) { window_ = window; }

  int get_window_calls() const { return get_window_calls_; }
  int request_focus_calls() const { return request_focus_calls_; }

 private:
  CefRefPtr<CefBrowser> browser_;
  CefRefPtr<CefWindow> window_;
  int get_window_calls_ = 0;
  int request_focus_calls_ = 0;

  IMPLEMENT_REFCOUNTING(FakeBrowserView);
};

#endif  // ENGINE_FAKE_FAKE_BROWSER_VIEW_H_
