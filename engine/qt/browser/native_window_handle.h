// The handle the API reports for a top-level window, and the window of a
// handle. On X11 it is the window's X11 id, which the application hands
// to Xlib. Elsewhere (Wayland) there is no id the window system knows:
// Qt's are a count of its own (1, 2, ... on 6.4), and a window made
// native anew gets another. So the engine numbers its windows itself: one
// number per window for its life, never reused, which only the engine
// reads back (include/cef_window_system.h).

#ifndef ENGINE_QT_BROWSER_NATIVE_WINDOW_HANDLE_H_
#define ENGINE_QT_BROWSER_NATIVE_WINDOW_HANDLE_H_

#include "include/internal/cef_types.h"

class QWidget;

namespace cef_engine {

// `top`'s handle; kNullWindowHandle for null.
cef_window_handle_t NativeWindowHandle(QWidget* top);

// The top-level widget whose handle is `handle`; null when no shown or
// hidden top-level widget has it.
QWidget* TopLevelForHandle(cef_window_handle_t handle);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_NATIVE_WINDOW_HANDLE_H_
