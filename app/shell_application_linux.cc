#include "app/shell_application.h"

#include "include/cef_window_system.h"
#include "x11/x11_window.h"

// Zero bounds leave position and size to the window system; no parent
// window makes it top-level.
void ShellApplication::InitNativeWindowInfo(CefWindowInfo& window_info) {
  window_info = CefWindowInfo();
  window_info.window_name = u"Reelhaven";
}

// Under a window manager the window is activated the EWMH way, as a
// request on the user's behalf (the user did start the program again);
// without one, raised and focused directly (x11/x11_window.h). A window
// that is no X11 window (Wayland) is activated by the engine, with the
// second start's activation token.
void ShellApplication::ActivateNativeWindow(CefRefPtr<CefBrowser> browser) {
  const cef_window_handle_t handle = browser->GetHost()->GetWindowHandle();
  if (handle == kNullWindowHandle)
    return;
  XDisplay* display = cef_get_xdisplay();
  if (!display) {
    cef_activate_window(handle);
    return;
  }
  x11_window::Activate(display, static_cast<unsigned long>(handle));
}
