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

// Xlib's own handler calls exit(), which runs the process's destructors
// while Chromium's threads still use what they destroy: a crash and a
// core file. The display is gone; nothing is left to save or close.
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
