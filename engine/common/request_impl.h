// CefRequest as a plain record: what a navigation handler is shown. Shared
// by every engine.

#ifndef ENGINE_COMMON_REQUEST_IMPL_H_
#define ENGINE_COMMON_REQUEST_IMPL_H_

#include "include/cef_request.h"

class CefRequestImpl : public CefRequest {
 public:
  CefRequestImpl(const CefString& url,
                 const CefString& method,
                 TransitionType transition)
      : url_(url), method_(method), transition_(transition) {}

  // CefRequest methods:
  CefString GetURL() override { return url_; }
  CefString GetMethod() override { return method_; }
  TransitionType GetTransitionType() override { return transition_; }

 private:
  const CefString url_;
  const CefString method_;
  const TransitionType transition_;

  IMPLEMENT_REFCOUNTING(CefRequestImpl);
  DISALLOW_COPY_AND_ASSIGN(CefRequestImpl);
};

#endif  // ENGINE_COMMON_REQUEST_IMPL_H_
