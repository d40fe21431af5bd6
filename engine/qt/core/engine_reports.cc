// The engine's signed reports (engine_reports.h).

#include "engine/qt/core/engine_reports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace cef_engine {

const QString& ReportSecret() {
  static const QString secret = [] {
    QString s;
    // Each 32-bit number is padded to eight digits: 0x1f adds "0000001f", so four rounds give
    // exactly 32.
    for (int i = 0; i < 4; ++i)
      s += QString::number(QRandomGenerator::system()->generate(), 16)
               .rightJustified(8, u'0');
    return s;
  }();
  return secret;
}

ReportKind::ReportKind(QStringView kind)
    : prefix_(QStringLiteral("reelhaven-") + kind.toString() + u':' +
              ReportSecret() + u':') {}

std::optional<QStringView> ReportKind::Body(const QString& message) const {
  if (!message.startsWith(prefix_))
    return std::nullopt;
  // The view points into `message` and copies nothing, so it must not outlive that string.
  return QStringView(message).mid(prefix_.size());
}

std::optional<QJsonObject> ReportKind::Object(const QString& message) const {
  const std::optional<QStringView> body = Body(message);
  if (!body)
    return std::nullopt;
  // Malformed JSON parses to a null document, whose object() is empty, so the caller still gets a
  // value and not nullopt.
  return QJsonDocument::fromJson(body->toUtf8()).object();
}

QString ScriptString(const QString& text) {
  // A one-element array serialises the string alone; strip the brackets.
  const QString json = QString::fromUtf8(
      QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
  // The text a"b serialises as ["a\"b"]; dropping the first and last character leaves "a\"b".
  return json.mid(1, json.size() - 2);
}

}  // namespace cef_engine
