// cef_get_xdisplay: the X display the engine's windows live on, which is
// Qt's own connection.

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include "engine/qt/core/ui_thread.h"
#include "include/internal/cef_types.h"

XDisplay* cef_get_xdisplay() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? reinterpret_cast<XDisplay*>(x11->display()) : nullptr;
}
