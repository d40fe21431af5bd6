// A Views view that hosts one browser.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_BROWSER_VIEW_H_
#define ENGINE_INCLUDE_VIEWS_CEF_BROWSER_VIEW_H_

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/views/cef_browser_view_delegate.h"
#include "include/views/cef_view.h"

class CefBrowserView : public CefView {
 public:
  // Creates a browser and the view that hosts it. The browser exists (and
  // OnAfterCreated has been called) when this returns; it shows once the
  // view is added to a window. `extra_info`, `request_context` and
  // `delegate` may be empty.
  static CefRefPtr<CefBrowserView> CreateBrowserView(
      CefRefPtr<CefClient> client,
      const CefString& url,
      const CefBrowserSettings& settings,
      CefRefPtr<CefDictionaryValue> extra_info,
      CefRefPtr<CefRequestContext> request_context,
      CefRefPtr<CefBrowserViewDelegate> delegate);

  // The view hosting `browser`, or none if it is not hosted in a view.
  static CefRefPtr<CefBrowserView> GetForBrowser(CefRefPtr<CefBrowser> browser);

  // None once the browser has closed.
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_BROWSER_VIEW_H_
