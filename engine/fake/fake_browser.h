// A browser handle that records what is asked of it.

#ifndef ENGINE_FAKE_FAKE_BROWSER_H_
#define ENGINE_FAKE_FAKE_BROWSER_H_

#include "engine/fake/fake_browser_host.h"
#include "engine/fake/fake_frame.h"
#include "include/cef_browser.h"

// Each FakeBrowser made with the constructor is a browser of its own, with
// a fresh identifier, a FakeBrowserHost and a main FakeFrame. NewHandle()
// gives a second handle object to the same browser, as the engine may hand
// out: IsSame is true between them and they share host and main frame.
class FakeBrowser : public CefBrowser {
 public:
  FakeBrowser();
  ~FakeBrowser();

  // Another handle to this browser.
  CefRefPtr<FakeBrowser> NewHandle();

  // CefBrowser methods:
  CefRefPtr<CefBrowserHost> GetHost() override;
  int GetIdentifier() override;
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override;
  CefRefPtr<CefFrame> GetMainFrame() override;

  // Replaces the host GetHost() answers; null makes a browser without one.
  void set_host(CefRefPtr<FakeBrowserHost> host);
  void set_is_popup(bool is_popup) { is_popup_ = is_popup; }

  const CefRefPtr<FakeBrowserHost>& host() const { return host_; }
  const CefRefPtr<FakeFrame>& main_frame() const { return main_frame_; }
  // GetHost calls on this handle.
  int get_host_calls() const { return get_host_calls_; }

 private:
  // A second handle to an existing browser.
  FakeBrowser(int identifier,
              CefRefPtr<FakeBrowserHost> host,
              CefRefPtr<FakeFrame> main_frame);

  const int identifier_;
  bool is_popup_ = false;
  CefRefPtr<FakeBrowserHost> host_;
  CefRefPtr<FakeFrame> main_frame_;
  int get_host_calls_ = 0;

  IMPLEMENT_REFCOUNTING(FakeBrowser);
};

#endif  // ENGINE_FAKE_FAKE_BROWSER_H_
