#include "engine/qt/core/origin_text.h"

#include <QUrl>

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(OriginTextTest, SchemeHostAndPortOnly) {
  struct Case {
    const char* url;
    const char* origin;  // OriginText
    const char* page;    // PageOriginText
  } const kCases[] = {
      {"https://example.org/a/b?q=1#f", "https://example.org",
       "https://example.org"},
      {"http://user:secret@127.0.0.1:8080/x", "http://127.0.0.1:8080",
       "http://127.0.0.1:8080"},
      {"http://[::1]:81/", "http://[::1]:81", "http://[::1]:81"},
      {"file:///home/u/a.html", "file://", ""},
      {"data:text/html,hi", "data:", ""},
      {"about:blank", "about:", ""},
      {"", "", ""},
  };
  for (const Case& c : kCases) {
    const QUrl url(QString::fromUtf8(c.url));
    EXPECT_EQ(OriginText(url).toStdString(), c.origin) << c.url;
    EXPECT_EQ(PageOriginText(url).toStdString(), c.page) << c.url;
  }
}

}  // namespace
}  // namespace cef_engine
