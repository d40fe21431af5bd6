// CefFrame for the main frame or one sub-frame of a browser.

#ifndef ENGINE_QT_FRAME_IMPL_H_
#define ENGINE_QT_FRAME_IMPL_H_

#include "include/cef_frame.h"

class CefBrowserImpl;

// A handle to a frame, made when a callback needs one. Holds its browser;
// once the browser has closed every call is a no-op.
class CefFrameImpl : public CefFrame {
 public:
  // A sub-frame is known by a token of the engine's sub-frame route (empty
  // for the main frame) and the URL it failed to load.
  CefFrameImpl(CefRefPtr<CefBrowserImpl> browser, bool is_main,
               const CefString& url, const CefString& token = CefString());

  // CefFrame methods:
  bool IsValid() override;
  bool IsMain() override;
  CefString GetURL() override;
  void LoadString(const CefString& string_val, const CefString& url) override;
  CefRefPtr<CefBrowser> GetBrowser() override;

 private:
  CefRefPtr<CefBrowserImpl> browser_;
  const bool is_main_;
  const CefString url_;
  const CefString token_;

  IMPLEMENT_REFCOUNTING(CefFrameImpl);
};

#endif  // ENGINE_QT_FRAME_IMPL_H_
