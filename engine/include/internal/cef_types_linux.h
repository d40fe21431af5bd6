// Linux flavour of the platform types: X11 window ids, argc/argv.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_

#include <string>

// An X11 Window id; 0 means none.
typedef unsigned long cef_window_handle_t;
#define kNullWindowHandle 0UL

// What the entry point received. The engine copies what it needs; the
// arrays must stay valid until CefInitialize or CefExecuteProcess returns.
struct CefMainArgs {
  CefMainArgs() = default;
  CefMainArgs(int argc_arg, char** argv_arg) : argc(argc_arg), argv(argv_arg) {}
  int argc = 0;
  char** argv = nullptr;
};

// The X display the engine's windows live on, for callers that talk to the
// window system directly. Null before CefInitialize and after CefShutdown.
typedef struct _XDisplay XDisplay;
XDisplay* cef_get_xdisplay();

// Parameters of a browser's native top-level window. Zero/empty fields mean
// "the system's default": bounds with a zero width or height leave position
// and size to the window system.
struct CefWindowInfo {
  std::u16string window_name;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  cef_window_handle_t parent_window = kNullWindowHandle;
  cef_window_handle_t window = kNullWindowHandle;
  int windowless_rendering_enabled = 0;
  int shared_texture_enabled = 0;
  int external_begin_frame_enabled = 0;
};

#endif  // ENGINE_INCLUDE_INTERNAL_CEF_TYPES_LINUX_H_
