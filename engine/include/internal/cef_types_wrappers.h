// Settings records and small value classes.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_

#include <cstddef>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

// Process-wide start-up settings. Default-initialised: every field zero or
// empty, `size` the record's own size. The Qt engine honours the fields
// marked "honoured"; the others are accepted and ignored.
struct CefSettings {
  size_t size = sizeof(CefSettings);
  int no_sandbox = 0;                    // Honoured.
  CefString browser_subprocess_path;     // Honoured; empty: this executable.
  int multi_threaded_message_loop = 0;   // Ignored: the loop is the caller's.
  int external_message_pump = 0;        // Ignored.
  int windowless_rendering_enabled = 0;  // Ignored.
  int command_line_args_disabled = 0;    // Honoured.
  CefString cache_path;      // Ignored: the profile is always off the record.
  CefString user_data_path;  // Ignored.
  CefString user_agent;      // Ignored: Chromium's own user agent.
  CefString locale;          // Ignored: the system's locale.
  CefString log_file;        // Ignored.
  int log_severity = 0;      // Ignored.
  int remote_debugging_port = 0;  // Honoured; 0: no DevTools port.
};

// Per-browser settings. The engine honours none of them yet; the record
// exists so that callers pass CEF's defaults explicitly.
struct CefBrowserSettings {
  size_t size = sizeof(CefBrowserSettings);
};

class CefSize : public cef_size_t {
 public:
  CefSize() : cef_size_t{0, 0} {}
  CefSize(int w, int h) : cef_size_t{w, h} {}
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const CefSize& a, const CefSize& b) {
    return a.width == b.width && a.height == b.height;
  }
};

#endif  // ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
