#include "app/shell_application.h"

// Zero bounds leave position and size to the window system; no parent
// window makes it top-level.
void ShellApplication::InitNativeWindowInfo(CefWindowInfo& window_info) {
  window_info = CefWindowInfo();
  window_info.window_name = u"Reelhaven";
}
