// Settings records and small value classes.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_TYPES_WRAPPERS_H_

#include <cstddef>

#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

// Process-wide start-up settings. Default-initialised: every field zero or
// empty, `size` the record's own size. Unless `command_line_args_disabled`
// is set, a field left at its default takes its value from the matching
// switch of the process's command line, where one exists: cache_path from
// "cache-path", persist_session_cookies from "persist-session-cookies",
// user_agent from "user-agent", locale from "lang", log_file from
// "log-file", log_severity from "log-severity" (verbose, info, warning,
// error, fatal, disable), remote_debugging_port from
// "remote-debugging-port" and accept_language_list from "accept-lang".
// The Qt engine honours the fields marked so; the others are accepted and
// ignored.
//
// cache_path: an absolute folder for the profile's data (cookies, storage,
// the HTTP cache); empty keeps everything in memory for the process's life.
// accept_language_list: comma-separated language codes for the
// Accept-Language header and navigator.languages; empty derives them from
// the locale.
struct CefSettings {
  size_t size = sizeof(CefSettings);
  int no_sandbox = 0;                    // Honoured.
  CefString browser_subprocess_path;     // Honoured; empty: this executable.
  int multi_threaded_message_loop = 0;   // Ignored: the loop is the caller's.
  int external_message_pump = 0;         // Ignored.
  int windowless_rendering_enabled = 0;  // Ignored.
  int command_line_args_disabled = 0;    // Honoured.
  CefString cache_path;                  // Honoured.
  CefString user_data_path;              // Ignored.
  int persist_session_cookies = 0;       // Honoured.
  CefString user_agent;                  // Honoured.
  CefString locale;                      // Honoured.
  CefString log_file;                    // Honoured.
  cef_log_severity_t log_severity = LOGSEVERITY_DEFAULT;  // Honoured.
  int remote_debugging_port = 0;   // Honoured; 0: no DevTools port.
  CefString accept_language_list;  // Honoured.
};

// Per-browser settings. The engine honours none of them yet; the record
// exists so that callers pass CEF's defaults explicitly.
struct CefBrowserSettings {
  size_t size = sizeof(CefBrowserSettings);
};

// The window features a page asked for with window.open. The engine
// fills in whether the page asked for a popup (features given) and nothing
// else yet.
struct CefPopupFeatures {
  int x = 0;
  int xSet = 0;
  int y = 0;
  int ySet = 0;
  int width = 0;
  int widthSet = 0;
  int height = 0;
  int heightSet = 0;
  int isPopup = 0;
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
