// Opens and closes one X connection of its own, before Qt's.

#include "engine/qt/x11_display_check.h"

#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace cef_engine {

bool CanOpenX11Display(std::string* problem) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    *problem = "cannot open a display: DISPLAY is not set";
    return false;
  }
  Display* display = XOpenDisplay(name);
  if (!display) {
    *problem = std::string("cannot open display \"") + name + "\"";
    return false;
  }
  XCloseDisplay(display);
  return true;
}

namespace {

// When the display goes away, Qt notices on the main thread, says so and
// calls exit(1). Xlib notices too (on another thread, or while exit()
// tears down its connection) and its own handler calls exit() a second
// time: measured, SIGSEGV and a core file in 2 runs of 3. This handler ends
// the process at once instead; nothing is left to save or close.
int OnX11ConnectionLost(Display* display) {
  std::fprintf(stderr, "reelhaven: lost the connection to display \"%s\"\n",
               display ? DisplayString(display) : "");
  _exit(1);
}

}  // namespace

void HandleX11ConnectionLoss() {
  XSetIOErrorHandler(&OnX11ConnectionLost);
}

}  // namespace cef_engine
