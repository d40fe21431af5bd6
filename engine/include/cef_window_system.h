// A native top-level window's caption and activation where its window
// system is not X11 (cef_get_xdisplay() returns null: a Wayland session).
// CEF's API has no such calls: on Linux it knows X11 windows only, which
// an application names and raises through Xlib itself. Here the engine
// takes the caption or the activation to the window by the toolkit's own
// means. `window` is the handle CefBrowserHost::GetWindowHandle or
// CefWindow::GetWindowHandle reported; an unknown or null one does
// nothing. Call on the UI thread.

#ifndef ENGINE_INCLUDE_CEF_WINDOW_SYSTEM_H_
#define ENGINE_INCLUDE_CEF_WINDOW_SYSTEM_H_

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

// Sets the caption to `title` as given. On Wayland Qt shows an empty
// caption as the application's name.
void cef_set_window_title(cef_window_handle_t window, const CefString& title);

// Brings the window to the front and gives it the focus, as far as the
// window system lets a program do that: on Wayland the compositor decides,
// on the activation token the program's launcher gave it.
void cef_activate_window(cef_window_handle_t window);

#endif  // ENGINE_INCLUDE_CEF_WINDOW_SYSTEM_H_
