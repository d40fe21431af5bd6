#include "app/shell_application.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

// Zero bounds leave position and size to the window system; no parent
// window makes it top-level.
void ShellApplication::InitNativeWindowInfo(CefWindowInfo& window_info) {
  window_info = CefWindowInfo();
  window_info.window_name = u"Reelhaven";
}

// Under a window manager the window is activated the EWMH way: a
// _NET_ACTIVE_WINDOW request to the root window, with source indication 2
// (a request on the user's behalf, which focus-stealing prevention lets
// through: the user did start the program again). The manager raises,
// de-iconifies and focuses it. Without a window manager nobody answers
// that request, so the window is raised and focused directly.
void ShellApplication::ActivateNativeWindow(CefRefPtr<CefBrowser> browser) {
  Display* display = reinterpret_cast<Display*>(cef_get_xdisplay());
  const cef_window_handle_t handle = browser->GetHost()->GetWindowHandle();
  if (!display || handle == kNullWindowHandle)
    return;
  const Window window = static_cast<Window>(handle);
  const Window root = DefaultRootWindow(display);

  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // Source indication: on the user's behalf.
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = 0;  // No window of ours is active.
  XSendEvent(display, root, False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);

  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const bool has_window_manager =
      XGetWindowProperty(display, root,
                         XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False),
                         0, 1, False, XA_WINDOW, &type, &format, &count,
                         &remaining, &data) == Success &&
      count == 1;
  if (data)
    XFree(data);
  if (!has_window_manager) {
    XWindowAttributes attributes;
    XRaiseWindow(display, window);
    // Focus can go only to a window on screen (an error otherwise).
    if (XGetWindowAttributes(display, window, &attributes) &&
        attributes.map_state == IsViewable)
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
  }
  XFlush(display);
}
