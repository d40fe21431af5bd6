// A frame handle of a browser (frame_impl.h).

#include "engine/qt/browser/frame_impl.h"

#include <QWebEngineScript>

#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"

// Answers for one frame from values fixed at construction, and passes new content on to the
// browser's page. IsValid() is the gate for LoadString() and GetBrowser(); IsMain() and GetURL()
// answer even after the browser has closed.
CefFrameImpl::CefFrameImpl(CefRefPtr<CefBrowser> browser,
                           cef_engine::PageQt* page,
                           bool is_main,
                           const CefString& url,
                           const CefString& token)
    : browser_(browser),
      page_(page),
      is_main_(is_main),
      url_(url),
      token_(token) {}

bool CefFrameImpl::IsValid() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  // The QPointer turns null by itself once the page is deleted; IsClosed() covers a page that is
  // closed but still exists.
  return browser_ && page_ && !page_->IsClosed();
}

bool CefFrameImpl::IsMain() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return is_main_;
}

CefString CefFrameImpl::GetURL() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return url_;
}

void CefFrameImpl::LoadString(const CefString& string_val,
                              const CefString& url) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  // An empty `url` stops a sub-frame's load too, though only the main frame uses it, as the base
  // URL of the HTML.
  if (!IsValid() || string_val.empty() || url.empty())
    return;
  if (is_main_) {
    page_->setHtml(cef_engine::ToQString(string_val),
                   cef_engine::FromEncodedUrl(url));
    return;
  }
  // Shown inside the failed sub-frame that `token_` names.
  page_->runJavaScript(
      cef_engine::SubFrameContentScript(cef_engine::ToQString(token_),
                                        cef_engine::ToQString(string_val)),
      QWebEngineScript::ApplicationWorld);
}

CefRefPtr<CefBrowser> CefFrameImpl::GetBrowser() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return IsValid() ? browser_ : nullptr;
}
