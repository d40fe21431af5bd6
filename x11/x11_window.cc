// Captions and activation of top-level X11 windows (x11_window.h).

#include "x11/x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11_window {

namespace {

bool HasWindowManager(Display* display) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(
          display, DefaultRootWindow(display),
          XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
          XA_WINDOW, &type, &format, &count, &remaining, &data) == Success &&
      count == 1;
  if (data)
    XFree(data);
  return found;
}

void SendActivationRequest(Display* display, Window window) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type =
      XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // Source indication: on the user's behalf.
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = 0;  // No window of ours is active.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

void SetCaption(_XDisplay* display,
                unsigned long window,
                const std::string& utf8) {
  if (!display || !window)
    return;
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8,
                  PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));
  // Xlib would encode the text by the C library's locale (so under LANG=C
  // UTF-8 bytes labelled Latin-1): encode it from UTF-8 here, exactly,
  // surrogate pairs' characters included.
  std::string text = utf8;
  char* list[] = {text.data()};
  XTextProperty property;
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle,
                                  &property) >= Success) {
    XSetWMName(display, window, &property);
    XFree(property.value);
  }
  XFlush(display);
}

void RequestActivation(_XDisplay* display, unsigned long window) {
  if (!display || !window)
    return;
  SendActivationRequest(display, window);
  XFlush(display);
}

void Activate(_XDisplay* display, unsigned long window) {
  if (!display || !window)
    return;
  SendActivationRequest(display, window);
  if (!HasWindowManager(display)) {
    XWindowAttributes attributes;
    XRaiseWindow(display, window);
    // Focus can go only to a window on screen (an error otherwise).
    if (XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable)
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
  XFlush(display);
}

}  // namespace x11_window
