#include "engine/qt/core/engine_reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(EngineReportsTest, OneSecretPerProcessInEveryPrefix) {
  const QString secret = ReportSecret();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                  .match(secret)
                  .hasMatch())
      << secret.toStdString();
  EXPECT_EQ(secret, ReportSecret());
  EXPECT_EQ(QStringLiteral("reelhaven-gesture:") + secret + u':',
            ReportKind(u"gesture").prefix());
}

TEST(EngineReportsTest, OnlyAReportOfTheKindWithTheSecretIsRead) {
  const ReportKind video(u"video");
  const QString secret = ReportSecret();
  struct Case {
    QString message;
    bool read;
    QString document;  // What the object says, when read.
  } cases[] = {
      {video.prefix() + R"({"document":"d1"})", true, "d1"},
      // A body that is not an object is a report with nothing in it.
      {video.prefix() + "[1]", true, ""},
      {video.prefix() + "not json", true, ""},
      {video.prefix(), true, ""},
      // What a page can write: no secret, another, or another kind's.
      {R"(reelhaven-video::{"document":"d1"})", false, ""},
      {QStringLiteral("reelhaven-video:") + QString(32, u'0') +
           R"(:{"document":"d1"})",
       false, ""},
      {ReportKind(u"gesture").prefix() + R"({"document":"d1"})", false, ""},
      {QStringLiteral(" ") + video.prefix() + R"({"document":"d1"})", false,
       ""},
      {secret, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    const std::optional<QJsonObject> object = video.Object(c.message);
    ASSERT_EQ(c.read, object.has_value());
    EXPECT_EQ(c.read, video.Body(c.message).has_value());
    if (object) {
      EXPECT_EQ(c.document,
                object->value(QStringLiteral("document")).toString());
    }
  }
  EXPECT_EQ(u"top:x", *video.Body(video.prefix() + "top:x"));
}

TEST(EngineReportsTest, ScriptStringKeepsTheTextAsOneLiteral) {
  for (const QString& text :
       {QString(), QStringLiteral("plain"), QStringLiteral("a\"b'c\\d"),
        QStringLiteral("line\nbreak\r\ttab"),
        QStringLiteral("</script><script>alert(1)</script>"),
        QString::fromUtf8("caf\xc3\xa9 \xe2\x80\xa8 \xf0\x9f\x8e\xac"),
        QStringLiteral("\x01\x1f")}) {
    const QString literal = ScriptString(text);
    SCOPED_TRACE(literal.toStdString());
    ASSERT_TRUE(literal.startsWith(u'"') && literal.endsWith(u'"'));
    EXPECT_FALSE(literal.contains(u'\n') || literal.contains(u'\r'));
    // Read back as JSON, which JavaScript's string literals include.
    const QJsonArray back =
        QJsonDocument::fromJson(("[" + literal + "]").toUtf8()).array();
    ASSERT_EQ(1, back.size());
    EXPECT_EQ(text, back.first().toString());
  }
}

}  // namespace
}  // namespace cef_engine
