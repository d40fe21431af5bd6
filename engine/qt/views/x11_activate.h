// Asking the window manager to activate a window on the user's behalf.

#ifndef ENGINE_QT_VIEWS_X11_ACTIVATE_H_
#define ENGINE_QT_VIEWS_X11_ACTIVATE_H_

namespace cef_engine {

// Sends the root window a _NET_ACTIVE_WINDOW request for `window` (an X11
// window id on Qt's display) with source indication 2: a request made for
// the user, which focus-stealing prevention lets through. Nothing happens
// without a window manager; nothing at all off X11.
void RequestX11Activation(unsigned long window);

}  // namespace cef_engine

#endif  // ENGINE_QT_VIEWS_X11_ACTIVATE_H_
