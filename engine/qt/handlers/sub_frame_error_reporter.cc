// A browser's sub-frame load errors to its load handler
// (sub_frame_error_reporter.h).

#include "engine/qt/handlers/sub_frame_error_reporter.h"

#include "engine/common/net_error_names.h"
#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

namespace {

void OnSubFrameError(CefRefPtr<CefBrowserImpl> browser,
                     const SubFrameError& error) {
  CefRefPtr<CefClient> client = browser->client();
  if (browser->IsClosed() || !client)
    return;
  CefRefPtr<CefLoadHandler> handler = client->GetLoadHandler();
  if (!handler)
    return;
  const CefString url = ToCefString(error.failed_url);
  // Known by its path in the frame tree; its address stays Chromium's
  // error document (Qt has no per-frame navigation to put it elsewhere).
  handler->OnLoadError(
      browser.get(),
      new CefFrameImpl(browser.get(), browser->page(), false, url,
                       ToCefString(error.frame)),
      static_cast<cef_errorcode_t>(
          NetErrorCode(error.error_name.toStdString())),
      ToCefString(error.error_name), url);
}

}  // namespace

void SubFrameErrorReporter::Attach(CefRefPtr<CefBrowserImpl> browser) {
  PageQt* page = browser->page();
  if (!page)
    return;
  QObject::connect(page, &PageQt::subFrameErrorReported, page,
                   [browser](const SubFrameError& error) {
                     OnSubFrameError(browser, error);
                   });
}

}  // namespace cef_engine
