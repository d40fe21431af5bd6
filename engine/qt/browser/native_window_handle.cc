// Handles of top-level windows (native_window_handle.h).

#include "engine/qt/browser/native_window_handle.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace cef_engine {

namespace {

constexpr char kHandleProperty[] = "reelhavenWindowHandle";

bool OnX11() {
  return QGuiApplication::platformName() == QLatin1String("xcb");
}

}  // namespace

cef_window_handle_t NativeWindowHandle(QWidget* top) {
  if (!top)
    return kNullWindowHandle;
  // Made native as on X11, where the id is the window's.
  const WId id = top->winId();
  if (OnX11())
    return static_cast<cef_window_handle_t>(id);
  const QVariant kept = top->property(kHandleProperty);
  if (kept.isValid())
    return static_cast<cef_window_handle_t>(kept.toULongLong());
  // UI thread only, like every caller.
  static cef_window_handle_t last = kNullWindowHandle;
  const cef_window_handle_t handle = ++last;
  top->setProperty(kHandleProperty, QVariant::fromValue<qulonglong>(handle));
  return handle;
}

QWidget* TopLevelForHandle(cef_window_handle_t handle) {
  if (handle == kNullWindowHandle)
    return nullptr;
  const bool x11 = OnX11();
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (x11 ? top->internalWinId() == static_cast<WId>(handle)
            : top->property(kHandleProperty).toULongLong() == handle) {
      return top;
    }
  }
  return nullptr;
}

}  // namespace cef_engine
