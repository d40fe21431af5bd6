// The user's recent input, per window (user_activation.h).

#include "engine/qt/browser/user_activation.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace cef_engine {

namespace {

constexpr qint64 kLifespanMs = 5000;

// The direct child of `parent` that is a T, or null.
template <typename T>
T* ChildOf(const QObject* parent) {
  if (!parent)
    return nullptr;
  for (QObject* child : parent->children()) {
    if (auto* found = dynamic_cast<T*>(child))
      return found;
  }
  return nullptr;
}

// A window's gesture: when its last input began (invalid once used up).
// A child of its top-level window, so that it goes with the window and a
// later window at the same address starts with none.
class WindowGesture : public QObject {
 public:
  explicit WindowGesture(QWidget* window) : QObject(window) {}

  // The gesture of `window`, or null when it has had no input.
  static WindowGesture* Of(const QWidget* window) {
    return ChildOf<WindowGesture>(window);
  }

  QElapsedTimer since;
};

}  // namespace

void UserActivation::Install() {
  if (!qApp || ChildOf<UserActivation>(qApp))
    return;
  // Owned by the application object, and goes with it.
  auto* filter = new UserActivation;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

bool UserActivation::IsActive(const QWidget* window) {
  const WindowGesture* gesture = WindowGesture::Of(window);
  return gesture && gesture->since.isValid() &&
         gesture->since.elapsed() < kLifespanMs;
}

bool UserActivation::ActiveSince(const QWidget* window, QElapsedTimer* since) {
  if (!IsActive(window))
    return false;
  *since = WindowGesture::Of(window)->since;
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
  if (!ActiveSince(window, since))
    return false;
  Consume(window);
  return true;
}

void UserActivation::Consume(const QWidget* window) {
  if (WindowGesture* gesture = WindowGesture::Of(window))
    gesture->since.invalidate();
}

void UserActivation::Transfer(const QWidget* from, QWidget* to) {
  QElapsedTimer since;
  if (!to || from == to || !ActiveSince(from, &since))
    return;
  Consume(from);
  Start(to, since);
}

void UserActivation::Start(QWidget* window, const QElapsedTimer& since) {
  WindowGesture* gesture = WindowGesture::Of(window);
  if (!gesture)
    gesture = new WindowGesture(window);
  gesture->since = since;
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
