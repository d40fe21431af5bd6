// What the desktop's accessibility bus says, read once at start-up
// (accessibility_status.h).

#include "engine/qt/process/accessibility_status.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariant>
#include <QVariantMap>
#include <QtGlobal>

namespace cef_engine {

namespace {

// Long enough for a busy bus to answer, short enough that a hung one is
// not noticed at start-up.
constexpr int kBusTimeoutMs = 250;

}  // namespace

bool AssistiveTechnologyEnabled() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return false;
  QDBusMessage question = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
      QStringLiteral("org.freedesktop.DBus.Properties"),
      QStringLiteral("GetAll"));
  question << QStringLiteral("org.a11y.Status");
  // A bus that is not running stays so: starting it is the desktop's job.
  question.setAutoStartService(false);
  const QDBusMessage answer = bus.call(question, QDBus::Block, kBusTimeoutMs);
  if (answer.type() != QDBusMessage::ReplyMessage ||
      answer.arguments().isEmpty()) {
    return false;
  }
  const QVariantMap properties =
      qdbus_cast<QVariantMap>(answer.arguments().constFirst());
  return properties.value(QStringLiteral("IsEnabled")).toBool() ||
         properties.value(QStringLiteral("ScreenReaderEnabled")).toBool();
}

void EnableWebAccessibilityIfWanted() {
  // Qt WebEngine keeps the web content out of the accessibility tree on
  // Linux unless this is set when it starts; it then builds the tree while
  // Qt's own bridge to the bus is active.
  if (AssistiveTechnologyEnabled())
    qputenv("QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "1");
}

}  // namespace cef_engine
