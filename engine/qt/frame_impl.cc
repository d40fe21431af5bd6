/*
 * Puts a caller's HTML into a frame, the main frame through the browser's page and a sub-frame
 * through the browser by token. Loading and GetBrowser depend on IsValid, while the stored URL
 * stays readable after the browser closes.
 */
#include "engine/qt/frame_impl.h"

#include "engine/qt/browser_impl.h"
#include "engine/qt/qt_util.h"

CefFrameImpl::CefFrameImpl(CefRefPtr<CefBrowserImpl> browser, bool is_main,
                           const CefString& url, const CefString& token)
    : browser_(browser), is_main_(is_main), url_(url), token_(token) {}

bool CefFrameImpl::IsValid() {
  return browser_ && !browser_->IsClosed();
}

bool CefFrameImpl::IsMain() {
  return is_main_;
}

CefString CefFrameImpl::GetURL() {
  return url_;
}

void CefFrameImpl::LoadString(const CefString& string_val,
                              const CefString& url) {
  if (!IsValid() || string_val.empty() || url.empty())
    return;
  if (is_main_) {
    if (cef_engine::PageQt* page = browser_->page())
      page->setHtml(cef_engine::ToQString(string_val),
                    cef_engine::FromEncodedUrl(url));
    return;
  }
  // The url is not passed on for a sub-frame, yet an empty one has already ended the call above.
  browser_->LoadStringInSubFrame(token_, string_val);
}

CefRefPtr<CefBrowser> CefFrameImpl::GetBrowser() {
  return IsValid() ? browser_.get() : nullptr;
}
