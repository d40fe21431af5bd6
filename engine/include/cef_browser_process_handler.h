// Browser-process callbacks of the application object.

#ifndef ENGINE_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
#define ENGINE_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_

#include "include/cef_base.h"

// Called on the browser process's UI thread (the main thread).
class CefBrowserProcessHandler : public virtual CefBaseRefCounted {
 public:
  // Once, when the engine's context is ready and browsers may be created.
  virtual void OnContextInitialized() {}
};

#endif  // ENGINE_INCLUDE_CEF_BROWSER_PROCESS_HANDLER_H_
