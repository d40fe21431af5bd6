#include "engine/qt/core/qt_util.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(QtUtilTest, StringsStayUtf16UnitForUnit) {
  // A letter outside the basic plane (a surrogate pair) and a lone
  // surrogate survive both ways unchanged.
  const std::u16string text = u"caf\u00e9 \U0001F3AC \xD800 end";
  const QString qt = ToQString(CefString(text));
  EXPECT_EQ(static_cast<qsizetype>(text.size()), qt.size());
  EXPECT_EQ(text, ToCefString(qt).ToString16());
  EXPECT_TRUE(ToCefString(QString()).empty());
}

TEST(QtUtilTest, UrlsAsCallersGiveThemAndAsTheEngineWritesThem) {
  struct Case {
    const char* given;
    const char* read;
  } const kCases[] = {
      {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
      {"example.org", "http://example.org"},
      {"127.0.0.1:8080/x", "http://127.0.0.1:8080/x"},
      {"about:blank", "about:blank"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(c.read, ToQUrl(CefString(c.given)).toString().toStdString())
        << c.given;

  // What the engine hands out comes back byte for byte, escapes kept.
  const QUrl url = QUrl::fromEncoded("http://h.test/a%2Fb%20c?q=%26#f");
  const QString encoded = EncodedUrl(url);
  EXPECT_EQ("http://h.test/a%2Fb%20c?q=%26#f", encoded.toStdString());
  EXPECT_EQ(encoded, EncodedUrl(FromEncodedUrl(ToCefString(encoded))));
}

}  // namespace
}  // namespace cef_engine
