// The secret that signs the console reports of the engine's isolated-world
// scripts, so that a page cannot forge one.

#ifndef ENGINE_QT_CORE_REPORT_SECRET_H_
#define ENGINE_QT_CORE_REPORT_SECRET_H_

#include <QString>
#include <QStringView>

namespace cef_engine {

// 128 random bits as 32 hex digits, made once per process; known only to
// the engine and to its isolated-world scripts. Any thread.
const QString& ReportSecret();

// "reelhaven-<kind>:<secret>:", the start of every report of that kind.
QString ReportPrefixFor(QStringView kind);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_REPORT_SECRET_H_
