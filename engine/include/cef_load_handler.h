// Load callbacks: failures.

#ifndef ENGINE_INCLUDE_CEF_LOAD_HANDLER_H_
#define ENGINE_INCLUDE_CEF_LOAD_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

// Called on the UI thread.
class CefLoadHandler : public virtual CefBaseRefCounted {
 public:
  typedef cef_errorcode_t ErrorCode;

  // A navigation of `frame` failed at the network level (Chromium's negative
  // net error codes, `error_text` their name such as "ERR_NAME_NOT_RESOLVED").
  // An HTTP error status with a body is a page, not a failure. An aborted load
  // reports ERR_ABORTED.
  virtual void OnLoadError(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame,
                           ErrorCode error_code,
                           const CefString& error_text,
                           const CefString& failed_url) {}
};

#endif  // ENGINE_INCLUDE_CEF_LOAD_HANDLER_H_
