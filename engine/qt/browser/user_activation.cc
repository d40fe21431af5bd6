// The user's recent input, per window (user_activation.h).

#include "engine/qt/browser/user_activation.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QSet>
#include <QWidget>

namespace cef_engine {

namespace {
constexpr qint64 kLifespanMs = 5000;
}  // namespace

QHash<const QWidget*, QElapsedTimer>& UserActivation::last_input() {
  static QHash<const QWidget*, QElapsedTimer> windows;
  return windows;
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

bool UserActivation::IsActive(const QWidget* window) {
  auto it = last_input().constFind(window);
  return window && it != last_input().constEnd() && it->isValid() &&
         it->elapsed() < kLifespanMs;
}

bool UserActivation::ActiveSince(const QWidget* window, QElapsedTimer* since) {
  if (!IsActive(window))
    return false;
  *since = last_input().value(window);
  return true;
}

void UserActivation::Answered(const QWidget* window,
                              bool offered,
                              bool refused,
                              QWidget* opened) {
  if (!offered)
    return;
  // A gesture lets one navigation leave, never a stream of them.
  if (refused)
    Consume(window);
  else if (opened)
    Transfer(window, opened);
}

bool UserActivation::UseForHandOut(const QWidget* window,
                                   QElapsedTimer* since) {
  if (!IsActive(window))
    return false;
  *since = last_input().value(window);
  Consume(window);
  return true;
}

void UserActivation::Consume(const QWidget* window) {
  last_input().remove(window);
}

void UserActivation::Transfer(const QWidget* from, QWidget* to) {
  if (!to || from == to || !IsActive(from))
    return;
  const QElapsedTimer since = last_input().value(from);
  Consume(from);
  Start(to, since);
}

void UserActivation::Start(QWidget* window, const QElapsedTimer& since) {
  static QSet<const QWidget*> watched;
  if (!watched.contains(window)) {
    // The entry must not outlive the window: a later window at the same
    // address would inherit it.
    watched.insert(window);
    QObject::connect(window, &QObject::destroyed, qApp, [window] {
      watched.remove(window);
      last_input().remove(window);
    });
  }
  last_input().insert(window, since);
}

bool UserActivation::eventFilter(QObject* watched, QEvent* event) {
  bool input = false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::TouchBegin:
      input = true;
      break;
    case QEvent::KeyPress:
      input = !static_cast<QKeyEvent*>(event)->isAutoRepeat();
      break;
    default:
      break;
  }
  // Widgets only: Qt delivers the same input to the window's QWindow and
  // to items inside a Qt Quick scene too, and those name no widget.
  if (input && watched->isWidgetType()) {
    QWidget* window = static_cast<QWidget*>(watched)->window();
    QElapsedTimer now;
    now.start();
    Start(window, now);
  }
  return false;
}

}  // namespace cef_engine
