// A browser host that records what is asked of it.

#ifndef ENGINE_FAKE_FAKE_BROWSER_HOST_H_
#define ENGINE_FAKE_FAKE_BROWSER_HOST_H_

#include <optional>

#include "include/cef_browser.h"
#include "include/cef_client.h"

class FakeWindow;

// Answers GetWindowHandle with what the test set, counts the calls, and
// runs the close protocol as the engine does:
// - The first TryCloseBrowser (or CloseBrowser(false)) on a live browser
//   starts the page's beforeunload and answers false; so does every call
//   while it runs. Once the page has agreed, and after the browser's end,
//   it answers true.
// - AgreeToClose() is the page letting the browser go (or the loop's next
//   turn after CloseBrowser(true)): the client's DoClose, then, unless the
//   client took the close over, the close of the hosting window asked
//   again (a Views window: its delegate's CanClose), or for a browser in a
//   native window its end straight away.
// - The end (Destroy) calls the client's OnBeforeClose once; the browser is
//   dead afterwards.
// The client is the one set with set_client; FakeEngine sets it for the
// browsers it makes.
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

  void set_window_handle(cef_window_handle_t handle) {
    window_handle_ = handle;
  }
  // A fixed answer for TryCloseBrowser in place of the protocol (which
  // then neither starts nor finishes a close).
  void set_try_close_answer(bool answer) { try_close_answer_ = answer; }

  void set_client(CefRefPtr<CefClient> client) { client_ = client; }
  // Weak: the Views window hosting the browser; FakeWindow sets and clears
  // it.
  void set_window(FakeWindow* window) { window_ = window; }

  // The page agrees to go (see above). Nothing happens for a browser that
  // is not closing or already dead.
  void AgreeToClose();
  // The user kept the page: the close request ends, and the next attempt
  // asks again.
  void DeclineClose() { close_requested_ = false; }
  // The browser's end: OnBeforeClose, once.
  void Destroy();

  bool close_requested() const { return close_requested_; }
  bool closed() const { return closed_; }

  int get_window_handle_calls() const { return get_window_handle_calls_; }
  int try_close_browser_calls() const { return try_close_browser_calls_; }
  int close_browser_calls() const { return close_browser_calls_; }

 private:
  CefBrowser* browser_ = nullptr;
  cef_window_handle_t window_handle_ = kNullWindowHandle;
  std::optional<bool> try_close_answer_;
  CefRefPtr<CefClient> client_;
  FakeWindow* window_ = nullptr;
  bool close_requested_ = false;
  bool close_agreed_ = false;
  bool closed_ = false;
  int get_window_handle_calls_ = 0;
  int try_close_browser_calls_ = 0;
  int close_browser_calls_ = 0;

  IMPLEMENT_REFCOUNTING(FakeBrowserHost);
};

#endif  // ENGINE_FAKE_FAKE_BROWSER_HOST_H_
