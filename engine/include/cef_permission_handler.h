// Permission callbacks: what a page asks to be allowed.

#ifndef ENGINE_INCLUDE_CEF_PERMISSION_HANDLER_H_
#define ENGINE_INCLUDE_CEF_PERMISSION_HANDLER_H_

#include <cstdint>

#include "include/cef_base.h"
#include "include/cef_browser.h"

// The answer to one prompt. Continue may be called while
// OnShowPermissionPrompt runs or at any time after it, on the UI thread;
// only the first call counts. A prompt whose callback is released without
// an answer is denied.
class CefPermissionPromptCallback : public virtual CefBaseRefCounted {
 public:
  virtual void Continue(cef_permission_request_result_t result) = 0;
};

// Called on the UI thread.
class CefPermissionHandler : public virtual CefBaseRefCounted {
 public:
  // A page at `requesting_origin` asks for `requested_permissions` (bits of
  // cef_permission_request_types_t). Return true and answer through
  // `callback`, now or later; return false for the engine's default, which
  // here is to deny.
  virtual bool OnShowPermissionPrompt(
      CefRefPtr<CefBrowser> browser,
      uint64_t prompt_id,
      const CefString& requesting_origin,
      uint32_t requested_permissions,
      CefRefPtr<CefPermissionPromptCallback> callback) {
    return false;
  }

  // The prompt `prompt_id` is over, answered with `result`.
  virtual void OnDismissPermissionPrompt(
      CefRefPtr<CefBrowser> browser,
      uint64_t prompt_id,
      cef_permission_request_result_t result) {}
};

#endif  // ENGINE_INCLUDE_CEF_PERMISSION_HANDLER_H_
