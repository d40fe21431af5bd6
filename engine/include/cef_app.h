// Process-level entry points of the engine and the application interface.

#ifndef ENGINE_INCLUDE_CEF_APP_H_
#define ENGINE_INCLUDE_CEF_APP_H_

#include "include/cef_base.h"
#include "include/cef_browser_process_handler.h"
#include "include/cef_command_line.h"

class CefApp : public virtual CefBaseRefCounted {
 public:
  // May change the command line before the engine reads it. Not called for
  // sub-processes started without an application object.
  virtual void OnBeforeCommandLineProcessing(
      const CefString& process_type,
      CefRefPtr<CefCommandLine> command_line) {}
  virtual CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() {
    return nullptr;
  }
};

// Must be the first call in every process. Nothing to do on this engine:
// high-DPI scaling is always on; kept so the start-up order is the same on
// every engine.
void CefEnableHighDPISupport();

// In a sub-process (a "--type=" switch with a value), runs it to the end and
// returns its exit code (0 or more). In the browser process returns -1 at
// once. `windows_sandbox_info` must be null.
int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info);

// Starts the engine in the browser process. `application` is held until
// CefShutdown. Answers false if the engine was already initialised, or
// when the process should end at once (CefGetExitCode says with what); no
// other engine call may follow then.
bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info);

// After CefInitialize answered false: the code the process should exit
// with (a cef_resultcode_t). CEF_RESULT_CODE_NORMAL_EXIT_PROCESS_NOTIFIED
// when another process runs with the same profile folder and took this
// start's command line over.
int CefGetExitCode();

// Runs the UI message loop on the calling (main) thread until
// CefQuitMessageLoop.
void CefRunMessageLoop();

// Makes CefRunMessageLoop return once control is back in the loop. Does
// not close any window. Safe to call more than once, and a no-op outside
// the loop.
void CefQuitMessageLoop();

// Destroys every remaining browser and window and releases the
// application object. Call after CefRunMessageLoop has returned.
void CefShutdown();

#endif  // ENGINE_INCLUDE_CEF_APP_H_
