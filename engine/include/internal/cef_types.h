// Plain value types of the engine's API.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_TYPES_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_TYPES_H_

#include <cstdint>

#if defined(_WIN32)
#include "include/internal/cef_types_win.h"
#elif defined(__linux__)
#include "include/internal/cef_types_linux.h"
#else
#error "Unsupported platform"
#endif

// Chromium's network error codes. Codes not named here still travel in this
// type: it is a signed 32-bit integer.
enum cef_errorcode_t : int32_t {
  ERR_NONE = 0,
  ERR_FAILED = -2,
  ERR_ABORTED = -3,
  ERR_INVALID_ARGUMENT = -4,
  ERR_INVALID_HANDLE = -5,
  ERR_FILE_NOT_FOUND = -6,
  ERR_TIMED_OUT = -7,
  ERR_NETWORK_CHANGED = -21,
  ERR_CONNECTION_CLOSED = -100,
  ERR_CONNECTION_RESET = -101,
  ERR_CONNECTION_REFUSED = -102,
  ERR_CONNECTION_ABORTED = -103,
  ERR_CONNECTION_FAILED = -104,
  ERR_NAME_NOT_RESOLVED = -105,
  ERR_INTERNET_DISCONNECTED = -106,
  ERR_ADDRESS_UNREACHABLE = -109,
  ERR_CONNECTION_TIMED_OUT = -118,
  ERR_NAME_RESOLUTION_FAILED = -137,
  ERR_INVALID_URL = -300,
  ERR_DISALLOWED_URL_SCHEME = -301,
  ERR_UNKNOWN_URL_SCHEME = -302,
  ERR_EMPTY_RESPONSE = -324,
  ERR_HTTP_RESPONSE_CODE_FAILURE = -379,
};

// Exit codes of the browser process that CefGetExitCode reports. Codes not
// named here still travel in this type.
typedef enum {
  CEF_RESULT_CODE_NORMAL_EXIT = 0,
  // Another process holds the profile folder and could not be told of
  // this start.
  CEF_RESULT_CODE_PROFILE_IN_USE = 21,
  // Another process holds the profile folder and has been handed this
  // start's command line (CefBrowserProcessHandler::
  // OnAlreadyRunningAppRelaunch): this process has nothing more to do.
  CEF_RESULT_CODE_NORMAL_EXIT_PROCESS_NOTIFIED = 24,
} cef_resultcode_t;

// How much the engine logs. DEFAULT is the engine's own choice (errors to
// stderr); DISABLE logs nothing.
typedef enum {
  LOGSEVERITY_DEFAULT = 0,
  LOGSEVERITY_VERBOSE = 1,
  LOGSEVERITY_DEBUG = LOGSEVERITY_VERBOSE,
  LOGSEVERITY_INFO = 2,
  LOGSEVERITY_WARNING = 3,
  LOGSEVERITY_ERROR = 4,
  LOGSEVERITY_FATAL = 5,
  LOGSEVERITY_DISABLE = 99,
} cef_log_severity_t;

// How a navigation came about: a source value in the low byte and qualifier
// flags above it.
typedef enum {
  // A link clicked, or a navigation a page started from script.
  TT_LINK = 0,
  // Started by the application (LoadURL, the start page) or typed.
  TT_EXPLICIT = 1,
  TT_AUTO_SUBFRAME = 3,
  TT_MANUAL_SUBFRAME = 4,
  TT_FORM_SUBMIT = 7,
  TT_RELOAD = 8,
  TT_SOURCE_MASK = 0xFF,
  TT_BLOCKED_FLAG = 0x00800000,
  TT_FORWARD_BACK_FLAG = 0x01000000,
  TT_DIRECT_LOAD_FLAG = 0x02000000,
  TT_CHAIN_START_FLAG = 0x10000000,
  TT_CHAIN_END_FLAG = 0x20000000,
  TT_CLIENT_REDIRECT_FLAG = 0x40000000,
  TT_SERVER_REDIRECT_FLAG = 0x80000000,
  TT_IS_REDIRECT_MASK = 0xC0000000,
  TT_QUALIFIER_MASK = 0xFFFFFF00,
} cef_transition_type_t;

// Where a page wants a new window's contents to go.
typedef enum {
  CEF_WOD_UNKNOWN,
  CEF_WOD_CURRENT_TAB,
  CEF_WOD_SINGLETON_TAB,
  CEF_WOD_NEW_FOREGROUND_TAB,
  CEF_WOD_NEW_BACKGROUND_TAB,
  CEF_WOD_NEW_POPUP,
  CEF_WOD_NEW_WINDOW,
  CEF_WOD_SAVE_TO_DISK,
  CEF_WOD_OFF_THE_RECORD,
  CEF_WOD_IGNORE_ACTION,
} cef_window_open_disposition_t;

// The kinds of permission a prompt asks for, as bits of one value. Only
// the kinds this engine asks the client about are listed.
typedef enum {
  CEF_PERMISSION_TYPE_NONE = 0,
  CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK = 1 << 22,
} cef_permission_request_types_t;

// The answer to a permission prompt.
typedef enum {
  CEF_PERMISSION_RESULT_ACCEPT,
  CEF_PERMISSION_RESULT_DENY,
  CEF_PERMISSION_RESULT_DISMISS,
  CEF_PERMISSION_RESULT_IGNORE,
} cef_permission_request_result_t;

typedef struct _cef_size_t {
  int width;
  int height;
} cef_size_t;

#endif  // ENGINE_INCLUDE_INTERNAL_CEF_TYPES_H_
