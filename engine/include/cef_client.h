// The client: the handlers that serve a browser and every popup it opens.

#ifndef ENGINE_INCLUDE_CEF_CLIENT_H_
#define ENGINE_INCLUDE_CEF_CLIENT_H_

#include "include/cef_base.h"
#include "include/cef_display_handler.h"
#include "include/cef_download_handler.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_permission_handler.h"
#include "include/cef_request_handler.h"

// Getters are called on the UI thread each time the engine needs a handler;
// returning none leaves the engine's default.
class CefClient : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefDisplayHandler> GetDisplayHandler() { return nullptr; }
  virtual CefRefPtr<CefDownloadHandler> GetDownloadHandler() { return nullptr; }
  virtual CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() { return nullptr; }
  virtual CefRefPtr<CefLoadHandler> GetLoadHandler() { return nullptr; }
  virtual CefRefPtr<CefPermissionHandler> GetPermissionHandler() {
    return nullptr;
  }
  virtual CefRefPtr<CefRequestHandler> GetRequestHandler() { return nullptr; }
};

#endif  // ENGINE_INCLUDE_CEF_CLIENT_H_
