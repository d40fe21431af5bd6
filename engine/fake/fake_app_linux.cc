// Linux-only engine functions of the fake engine.

#include "include/internal/cef_types.h"

// No X display: native window calls have nothing to talk to, so the
// application's caption code returns before touching X11.
XDisplay* cef_get_xdisplay() {
  return nullptr;
}
