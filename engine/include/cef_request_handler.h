// Callbacks about the navigations of a browser.

#ifndef ENGINE_INCLUDE_CEF_REQUEST_HANDLER_H_
#define ENGINE_INCLUDE_CEF_REQUEST_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"
#include "include/cef_resource_request_handler.h"

// Called on the UI thread.
class CefRequestHandler : public virtual CefBaseRefCounted {
 public:
  // Before a navigation of `frame` starts, and again before each redirect
  // the server answers with (`is_redirect`). `user_gesture` is true when
  // the navigation follows the user's click or key press. Return true to
  // cancel it; the frame stays on what it shows.
  virtual bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              CefRefPtr<CefRequest> request,
                              bool user_gesture,
                              bool is_redirect) {
    return false;
  }

  // The handler of one request; none leaves the engine's default.
  virtual CefRefPtr<CefResourceRequestHandler> GetResourceRequestHandler(
      CefRefPtr<CefBrowser> browser,
      CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request,
      bool is_navigation,
      bool is_download,
      const CefString& request_initiator,
      bool& disable_default_handling) {
    return nullptr;
  }
};

#endif  // ENGINE_INCLUDE_CEF_REQUEST_HANDLER_H_
