// The engine's report secret (report_secret.h).

#include "engine/qt/core/report_secret.h"

#include <QRandomGenerator>

namespace cef_engine {

const QString& ReportSecret() {
  static const QString secret = [] {
    QString s;
    // Each pass adds one 32-bit number as exactly eight hex digits. The zero padding keeps the
    // length fixed: 0x1f becomes "0000001f", and four passes give 32 digits.
    for (int i = 0; i < 4; ++i)
      s += QString::number(QRandomGenerator::system()->generate(), 16)
               .rightJustified(8, u'0');
    return s;
  }();
  return secret;
}

QString ReportPrefixFor(QStringView kind) {
  return QStringLiteral("reelhaven-") + kind.toString() + u':' +
         ReportSecret() + u':';
}

}  // namespace cef_engine
