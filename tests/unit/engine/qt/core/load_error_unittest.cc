#include "engine/qt/core/load_error.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

using Status = LoadingValues::Status;

LoadingValues Values(Status status,
                     bool http,
                     int code,
                     bool error_page,
                     const char* url = "http://127.0.0.1:8000/a") {
  LoadingValues values;
  values.status = status;
  values.http_status_domain = http;
  values.error_code = code;
  values.is_error_page = error_page;
  values.url = QUrl(QString::fromUtf8(url));
  return values;
}

TEST(LoadErrorTest, ReportsOnlyFailuresWithCefsCodeAndName) {
  struct Case {
    const char* name;
    LoadingValues values;
    cef_errorcode_t code;  // ERR_NONE: no error reported.
    const char* text;
  };
  const Case cases[] = {
      {"started", Values(Status::kStarted, false, 0, false), ERR_NONE, ""},
      {"succeeded", Values(Status::kSucceeded, false, 0, false), ERR_NONE, ""},
      {"stopped", Values(Status::kStopped, false, 0, false), ERR_ABORTED,
       "ERR_ABORTED"},
      {"network failure", Values(Status::kFailed, false, -102, true),
       static_cast<cef_errorcode_t>(-102), "ERR_CONNECTION_REFUSED"},
      {"unlisted network code", Values(Status::kFailed, false, -999, true),
       static_cast<cef_errorcode_t>(-999), "ERR_-999"},
      {"empty HTTP status", Values(Status::kFailed, true, 404, true),
       ERR_HTTP_RESPONSE_CODE_FAILURE, "ERR_HTTP_RESPONSE_CODE_FAILURE"},
      {"HTTP status with a body", Values(Status::kFailed, true, 500, false),
       ERR_NONE, ""},
      {"failure without a code", Values(Status::kFailed, false, 0, false),
       ERR_NONE, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<LoadError> error = LoadErrorFor(c.values);
    if (c.code == ERR_NONE) {
      EXPECT_FALSE(error.has_value());
      continue;
    }
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(c.code, error->code);
    EXPECT_EQ(QString::fromUtf8(c.text), error->text);
  }
}

TEST(LoadErrorTest, UrlIsFullyEncoded) {
  const std::optional<LoadError> error =
      LoadErrorFor(Values(Status::kFailed, false, -105, true,
                          "http://ex\xc3\xa4mple.test/p\xc3\xa4th?q=a b"));
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(QStringLiteral("http://xn--exmple-cua.test/p%C3%A4th?q=a%20b"),
            error->url);
}

}  // namespace
}  // namespace cef_engine
