// Browsers and their hosts.

#ifndef ENGINE_INCLUDE_CEF_BROWSER_H_
#define ENGINE_INCLUDE_CEF_BROWSER_H_

#include "include/cef_base.h"
#include "include/cef_frame.h"
#include "include/cef_request_context.h"
#include "include/cef_values.h"

class CefBrowserHost;
class CefClient;

// One browser (a page and its frames). Calls on a browser that has closed
// are safe: they answer false, empty or null.
class CefBrowser : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  // Identifier unique within the process, starting at 1.
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
  virtual bool IsPopup() = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
};

// The browser-process side of a browser: its window and close handling.
// Called on the UI thread.
class CefBrowserHost : public virtual CefBaseRefCounted {
 public:
  // Creates a browser in a native top-level window built from
  // `window_info`. The browser is reported to `client` through
  // CefLifeSpanHandler::OnAfterCreated. `extra_info` and `request_context`
  // must be empty. Answers false when the engine is not initialised.
  static bool CreateBrowser(const CefWindowInfo& window_info,
                            CefRefPtr<CefClient> client,
                            const CefString& url,
                            const CefBrowserSettings& settings,
                            CefRefPtr<CefDictionaryValue> extra_info,
                            CefRefPtr<CefRequestContext> request_context);

  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  // The top-level native window that shows the browser (an X11 Window id on
  // Linux), or none once the browser has closed.
  virtual cef_window_handle_t GetWindowHandle() = 0;
  // Starts closing the browser as its window's close button would: the
  // page's beforeunload runs first, then CefLifeSpanHandler::DoClose.
  // Answers false while the close is pending and true once the browser may
  // go (or is already gone).
  virtual bool TryCloseBrowser() = 0;
  // As TryCloseBrowser, with `force_close` skipping beforeunload.
  virtual void CloseBrowser(bool force_close) = 0;
};

#endif  // ENGINE_INCLUDE_CEF_BROWSER_H_
