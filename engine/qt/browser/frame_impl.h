// CefFrame for the main frame or one sub-frame of a browser: a handle made
// when a callback needs one, acting on the browser's page.

#ifndef ENGINE_QT_BROWSER_FRAME_IMPL_H_
#define ENGINE_QT_BROWSER_FRAME_IMPL_H_

#include <QPointer>

#include "engine/qt/browser/page_qt.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

// Holds its browser; once the browser has closed (its page detached or
// gone) every call is a no-op.
class CefFrameImpl : public CefFrame {
 public:
  // A sub-frame is known by its path in the frame tree (see
  // sub_frame_errors.h; empty for the main frame) and the URL it failed to
  // load.
  CefFrameImpl(CefRefPtr<CefBrowser> browser,
               cef_engine::PageQt* page,
               bool is_main,
               const CefString& url,
               const CefString& token = CefString());

  // CefFrame methods:
  bool IsValid() override;
  bool IsMain() override;
  CefString GetURL() override;
  void LoadString(const CefString& string_val, const CefString& url) override;
  CefRefPtr<CefBrowser> GetBrowser() override;

 private:
  CefRefPtr<CefBrowser> browser_;
  QPointer<cef_engine::PageQt> page_;
  const bool is_main_;
  const CefString url_;
  const CefString token_;

  IMPLEMENT_REFCOUNTING(CefFrameImpl);
};

#endif  // ENGINE_QT_BROWSER_FRAME_IMPL_H_
