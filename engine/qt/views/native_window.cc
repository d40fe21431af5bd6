// include/cef_window_system.h: a native window's caption and activation
// through Qt, for window systems other than X11. The caption goes the
// way of a Views window's (x11_caption.h), the one route of both.

#include <QString>
#include <QWidget>

#include "engine/qt/browser/native_window_handle.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/views/x11_caption.h"
#include "include/cef_window_system.h"

void cef_set_window_title(cef_window_handle_t window, const CefString& title) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (QWidget* top = cef_engine::TopLevelForHandle(window))
    cef_engine::SetWindowCaption(top, cef_engine::ToQString(title));
}

void cef_activate_window(cef_window_handle_t window) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  QWidget* top = cef_engine::TopLevelForHandle(window);
  if (!top)
    return;
  if (top->isMinimized())
    top->showNormal();
  top->raise();
  top->activateWindow();
}
