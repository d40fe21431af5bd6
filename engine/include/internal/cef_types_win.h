// Windows flavour of the platform types: HWND handles, HINSTANCE main args.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_

#include <windows.h>

#include <string>

typedef HWND cef_window_handle_t;
#define kNullWindowHandle nullptr

struct CefMainArgs {
  CefMainArgs() = default;
  explicit CefMainArgs(HINSTANCE instance_arg) : instance(instance_arg) {}
  HINSTANCE instance = nullptr;
};

// Parameters of a browser's native window, in Win32's own terms.
struct CefWindowInfo {
  DWORD ex_style = 0;
  std::u16string window_name;
  DWORD style = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  cef_window_handle_t parent_window = kNullWindowHandle;
  HMENU menu = nullptr;
  int windowless_rendering_enabled = 0;
  int shared_texture_enabled = 0;
  int external_begin_frame_enabled = 0;
  cef_window_handle_t window = kNullWindowHandle;
};

#endif  // ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WIN_H_
