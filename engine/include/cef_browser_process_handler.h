// Browser-process callbacks of the application object.

#ifndef ENGINE_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define ENGINE_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_command_line.h"

// Called on the browser process's UI thread (the main thread).
class CefBrowserProcessHandler : public virtual CefBaseRefCounted {
 public:
  // Once, when the engine's context is ready and browsers may be created.
  virtual void OnContextInitialized() {}

  // A second start of the application with the same cache path (the
  // profile folder) while this process runs: only one process may use a
  // profile folder, so the second one hands its command line and working
  // directory to this one and ends. `command_line` is read-only and must
  // not be kept past the call. Answer true when the relaunch is handled;
  // false leaves it to the engine, which then does nothing. Called only
  // after OnContextInitialized.
  virtual bool OnAlreadyRunningAppRelaunch(
      CefRefPtr<CefCommandLine> command_line,
      const CefString& current_directory) {
    return false;
  }
};

#endif  // ENGINE_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
