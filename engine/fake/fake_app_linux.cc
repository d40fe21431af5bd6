// Linux-only engine functions of the fake engine.

#include "include/cef_window_system.h"
#include "include/internal/cef_types.h"

// No X display: native window calls have nothing to talk to, so the
// application's caption code returns before touching X11.
XDisplay* cef_get_xdisplay() {
  return nullptr;
}

// Nor any other window system's: the engine's route for windows that are
// no X11 windows has no window to reach.
void cef_set_window_title(cef_window_handle_t, const CefString&) {}
void cef_activate_window(cef_window_handle_t) {}
