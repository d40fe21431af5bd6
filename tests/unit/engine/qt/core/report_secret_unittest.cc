#include "engine/qt/core/report_secret.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(ReportSecretTest, OneSecretPerProcessInEveryPrefix) {
  const QString secret = ReportSecret();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                  .match(secret)
                  .hasMatch())
      << secret.toStdString();
  EXPECT_EQ(secret, ReportSecret());
  EXPECT_EQ(QStringLiteral("reelhaven-gesture:") + secret + u':',
            ReportPrefixFor(u"gesture"));
}

}  // namespace
}  // namespace cef_engine
