// Main-frame load failures: the pure mapping from the values of Qt's
// loading info to CEF's error code, text and URL (QtCore only, unit-tested).

#ifndef ENGINE_QT_CORE_LOAD_ERROR_H_
#define ENGINE_QT_CORE_LOAD_ERROR_H_

#include <optional>

#include <QString>
#include <QUrl>

#include "include/internal/cef_types.h"

namespace cef_engine {

// The values of a QWebEngineLoadingInfo that decide about an error.
struct LoadingValues {
  enum class Status { kStarted, kStopped, kSucceeded, kFailed };
  Status status = Status::kStarted;
  bool http_status_domain = false;  // errorDomain() is HttpStatusCodeDomain.
  int error_code = 0;               // errorCode(): net error or HTTP status.
  bool is_error_page = false;       // Chromium shows its own error page.
  QUrl url;
};

// What CefLoadHandler::OnLoadError hears.
struct LoadError {
  cef_errorcode_t code = ERR_NONE;
  QString text;  // Chromium's name, e.g. "ERR_CONNECTION_REFUSED".
  QString url;   // Fully encoded, as Chromium sees it on the wire.
};

// The error a load's end reports, or none: a load that succeeded or has
// not ended, or a status page with a body of its own (a page, not a
// failure).
std::optional<LoadError> LoadErrorFor(const LoadingValues& values);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_LOAD_ERROR_H_
