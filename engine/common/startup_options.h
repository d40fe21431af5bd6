// The start-up settings the engine acts on: CefSettings merged with the
// switches of the process's command line, as CEF documents them.

#ifndef ENGINE_COMMON_STARTUP_OPTIONS_H_
#define ENGINE_COMMON_STARTUP_OPTIONS_H_

#include <string>
#include <vector>

#include "include/cef_command_line.h"
#include "include/internal/cef_types_wrappers.h"

namespace cef_engine {

// Plain values, UTF-8. Built once in CefInitialize, before anything of the
// toolkit exists, and read on the main thread only.
struct StartupOptions {
  // Absolute, or empty for an in-memory profile. A relative value never
  // gets here: it is refused with a problem and the profile stays in memory.
  std::string cache_path;
  bool persist_session_cookies = false;
  std::string user_agent;            // Empty: the engine's own.
  std::string locale;                // Empty: the system's.
  std::string accept_language_list;  // Empty: derived from the locale.
  std::string log_file;              // Empty: Chromium's log goes to stderr.
  cef_log_severity_t log_severity = LOGSEVERITY_DEFAULT;
  int remote_debugging_port = 0;
  // From "force-device-scale-factor" only: a positive number as given,
  // empty when absent or refused.
  std::string device_scale_factor;
  // "start-fullscreen": the first window that is no popup opens
  // fullscreen, as the user's F11 makes it.
  bool start_fullscreen = false;

  // One line each, for stderr: switch values that were refused (and what
  // is done instead).
  std::vector<std::string> problems;

  // A field keeps its value when set; a field left at its default takes the
  // matching switch of `command_line`, unless the settings disable
  // command-line arguments (or `command_line` is null).
  static StartupOptions Resolve(const CefSettings& settings,
                                CefRefPtr<CefCommandLine> command_line);
};

// The severity a "log-severity" value names (verbose, info, warning, error,
// fatal, disable; any case). False for anything else.
bool ParseLogSeverity(const std::string& text, cef_log_severity_t* severity);

// What Chromium sends as Accept-Language for an ordered list of language
// codes ("de-DE,en"): the first as is, each later one with a quality 0.1
// lower, never under 0.1 ("de-DE,en;q=0.9"). Empty entries and spaces are
// dropped; duplicates keep their first place.
std::string AcceptLanguageHeader(const std::string& language_list);

// The language list a browser uses when none is configured, from its UI
// locale: the locale itself, its bare language when it names a region,
// then English ("de-DE" gives "de-DE,de,en-US,en"; "en-US" gives
// "en-US,en"). Empty or "C"/"POSIX" count as "en-US".
std::string DefaultLanguageList(const std::string& locale);

}  // namespace cef_engine

#endif  // ENGINE_COMMON_STARTUP_OPTIONS_H_
