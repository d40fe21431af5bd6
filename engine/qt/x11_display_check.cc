// Opens and closes one X connection of its own, before Qt's.

#include "engine/qt/x11_display_check.h"

#include <X11/Xlib.h>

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

}  // namespace cef_engine
