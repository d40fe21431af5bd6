// A browser's sub-frame load errors to its load handler
// (sub_frame_error_reporter.h).

#include "engine/qt/navigation/sub_frame_error_reporter.h"

#include "engine/common/net_error_names.h"
#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/browser/sub_frame_address.h"
#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

SubFrameErrorReporter::SubFrameErrorReporter(CefBrowserImpl* browser)
    : PageRoom(browser) {}

void SubFrameErrorReporter::OnSubFrameError(const SubFrameError& error) {
  CefRefPtr<CefBrowserImpl> browser = this->browser();
  if (!browser || browser->IsClosed())
    return;
  // Chromium 134's document for some errors (a frame the response refused)
  // no longer names the address; the engine's frame tree may.
  const CefString url = ToCefString(error.failed_url.isEmpty()
                                        ? SubFrameAddress(page(), error.frame)
                                        : error.failed_url);
  // Known by its path in the frame tree; its address stays Chromium's
  // error document (Qt has no per-frame navigation to put it elsewhere).
  client_calls::OnLoadError(browser.get(),
                            new CefFrameImpl(browser.get(), page(), false, url,
                                             ToCefString(error.frame)),
                            static_cast<cef_errorcode_t>(
                                NetErrorCode(error.error_name.toStdString())),
                            ToCefString(error.error_name), url);
}

}  // namespace cef_engine
