// A browser's main-frame load errors to its load handler
// (load_error_reporter.h).

#include "engine/qt/navigation/load_error_reporter.h"

#include <QWebEngineLoadingInfo>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/core/load_error.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

namespace {

// Turns the page's loading reports into load-error calls on the client. OnLoadingChanged has
// ValuesOf copy Qt's report into a plain LoadingValues, and LoadErrorFor decides from that copy
// alone whether there is an error to tell. Nothing is kept from one report to the next.
LoadingValues ValuesOf(const QWebEngineLoadingInfo& info) {
  LoadingValues values;
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      values.status = LoadingValues::Status::kStarted;
      break;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      values.status = LoadingValues::Status::kStopped;
      break;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      values.status = LoadingValues::Status::kSucceeded;
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      values.status = LoadingValues::Status::kFailed;
      break;
  }
  // The error code is an HTTP status such as 404 in this domain and another kind of number
  // elsewhere, so the code cannot be read without this flag.
  values.http_status_domain =
      info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain;
  values.error_code = info.errorCode();
  values.is_error_page = info.isErrorPage();
  values.url = info.url();
  return values;
}

}  // namespace

LoadErrorReporter::LoadErrorReporter(CefBrowserImpl* browser)
    : PageRoom(browser) {}

void LoadErrorReporter::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  // The title room runs first and its handler may have closed the browser.
  CefRefPtr<CefBrowserImpl> browser = this->browser();
  if (!browser || browser->IsClosed())
    return;
  const std::optional<LoadError> error = LoadErrorFor(ValuesOf(info));
  // No value means nothing to report, and the client is not called.
  if (!error)
    return;
  // Taken from the mapped error, not from `info`, so the frame and the failed address agree.
  const CefString url = ToCefString(error->url);
  client_calls::OnLoadError(browser.get(),
                            new CefFrameImpl(browser.get(), page(), true, url),
                            error->code, ToCefString(error->text), url);
}

}  // namespace cef_engine
