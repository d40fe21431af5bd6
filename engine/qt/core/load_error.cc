// Main-frame load failures as CEF reports them (load_error.h).

#include "engine/qt/core/load_error.h"

#include "engine/common/net_error_names.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

std::optional<LoadError> LoadErrorFor(const LoadingValues& values) {
  int code = 0;
  switch (values.status) {
    case LoadingValues::Status::kStarted:
    case LoadingValues::Status::kSucceeded:
      return std::nullopt;
    case LoadingValues::Status::kStopped:
      code = ERR_ABORTED;
      break;
    case LoadingValues::Status::kFailed:
      if (values.http_status_domain) {
        // A status with a body is a page; only an empty one, which Chromium
        // replaces by its own error page, is a failure.
        if (!values.is_error_page)
          return std::nullopt;
        code = ERR_HTTP_RESPONSE_CODE_FAILURE;
      } else {
        code = values.error_code;
      }
      break;
  }
  if (code >= 0)
    return std::nullopt;
  LoadError error;
  error.code = static_cast<cef_errorcode_t>(code);
  error.text = QString::fromStdString(NetErrorName(code));
  error.url = EncodedUrl(values.url);
  return error;
}

}  // namespace cef_engine
