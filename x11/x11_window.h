// The X11 calls on a top-level window that both the application (a native
// window's caption, bringing the user's window back) and the engine (a
// Views window's caption, the window of a clicked notification) make:
// plain Xlib, written once. Call them on the thread that owns `display`.

#ifndef X11_X11_WINDOW_H_
#define X11_X11_WINDOW_H_

#include <string>

struct _XDisplay;

namespace x11_window {

// Sets the caption of `window` to the UTF-8 text `utf8` exactly ("" makes
// it empty): _NET_WM_NAME, what desktops show, and the legacy WM_NAME,
// encoded from UTF-8 whatever the C library's locale. The X11 equivalent
// of SetWindowTextW. Nothing happens without a display or window.
void SetCaption(_XDisplay* display,
                unsigned long window,
                const std::string& utf8);

// Asks the window manager to activate `window` the EWMH way: a
// _NET_ACTIVE_WINDOW request to the root window with source indication 2,
// a request on the user's behalf, which focus-stealing prevention lets
// through. The manager raises, de-iconifies and focuses it; without one,
// nothing happens.
void RequestActivation(_XDisplay* display, unsigned long window);

// RequestActivation, and where no window manager runs to answer it, the
// window raised and, when it is on screen, given the input focus directly.
void Activate(_XDisplay* display, unsigned long window);

}  // namespace x11_window

#endif  // X11_X11_WINDOW_H_
