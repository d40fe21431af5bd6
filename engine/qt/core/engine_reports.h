// The console reports of the engine's isolated-world scripts: the secret
// that signs them, so that a page cannot forge one, and their reading;
// and how a string goes into a script the engine runs. Any thread.

#ifndef ENGINE_QT_CORE_ENGINE_REPORTS_H_
#define ENGINE_QT_CORE_ENGINE_REPORTS_H_

#include <optional>

#include <QJsonObject>
#include <QString>
#include <QStringView>

namespace cef_engine {

// 128 random bits as 32 hex digits, made once per process; known only to
// the engine and to its isolated-world scripts.
const QString& ReportSecret();

// One kind of report: its prefix "reelhaven-<kind>:<secret>:", which the
// script is given and every console message of a page is checked for.
// Made once per kind, as a function-local static.
class ReportKind {
 public:
  explicit ReportKind(QStringView kind);

  const QString& prefix() const { return prefix_; }

  // The text after the prefix, or nothing when `message` is not a report
  // of this kind.
  std::optional<QStringView> Body(const QString& message) const;

  // The JSON object a report of this kind carries after its prefix, or
  // nothing when `message` is not one. A body that is not an object reads
  // as an empty object.
  std::optional<QJsonObject> Object(const QString& message) const;

 private:
  const QString prefix_;
};

// `text` as a JavaScript string literal, quotes included (JSON's escaping,
// which is JavaScript's).
QString ScriptString(const QString& text);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_ENGINE_REPORTS_H_
