// Callbacks about a single request of a browser.

#ifndef ENGINE_INCLUDE_CEF_RESOURCE_REQUEST_HANDLER_H_
#define ENGINE_INCLUDE_CEF_RESOURCE_REQUEST_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_request.h"

// Called on the UI thread.
class CefResourceRequestHandler : public virtual CefBaseRefCounted {
 public:
  // A navigation to a scheme the engine does not load itself (mailto:,
  // tel:, ...). Set `allow_os_execution` to hand the URL to the
  // operating system's handler for the scheme; the engine asks the user
  // first. Left false, nothing happens.
  virtual void OnProtocolExecution(CefRefPtr<CefBrowser> browser,
                                   CefRefPtr<CefFrame> frame,
                                   CefRefPtr<CefRequest> request,
                                   bool& allow_os_execution) {}
};

#endif  // ENGINE_INCLUDE_CEF_RESOURCE_REQUEST_HANDLER_H_
