// The user's recent input (user_activation.h).

#include "engine/qt/browser/user_activation.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>

namespace cef_engine {

namespace {
constexpr qint64 kLifespanMs = 5000;
}  // namespace

QElapsedTimer& UserActivation::last_input() {
  static QElapsedTimer timer;  // Invalid until the first input.
  return timer;
}

void UserActivation::Install() {
  static UserActivation* filter = nullptr;
  if (filter || !qApp)
    return;
  // Owned by the application object, and goes with it.
  filter = new UserActivation;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

bool UserActivation::IsActive() {
  return last_input().isValid() && last_input().elapsed() < kLifespanMs;
}

void UserActivation::Consume() {
  last_input().invalidate();
}

bool UserActivation::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      last_input().start();
      break;
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        last_input().start();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace cef_engine
