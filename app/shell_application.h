// The application object of the browser process.

#ifndef APP_SHELL_APPLICATION_H_
#define APP_SHELL_APPLICATION_H_

#include "include/cef_app.h"

// Creates the client and the first browser once the engine's context is
// ready. Lives on the main thread; the entry point holds it until after
// CefShutdown. Holds no state between calls.
class ShellApplication : public CefApp, public CefBrowserProcessHandler {
 public:
  ShellApplication() = default;

  // CefApp methods:
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;

  // CefBrowserProcessHandler methods:
  void OnContextInitialized() override;

  // The start page when the command line names none.
  static std::string BuiltInStartUrl();

 private:
  // The platform's visible, framed, resizable top-level window with no
  // parent, placed and sized by the system and titled "Reelhaven". One
  // definition per platform file.
  static void InitNativeWindowInfo(CefWindowInfo& window_info);

  IMPLEMENT_REFCOUNTING(ShellApplication);
  DISALLOW_COPY_AND_ASSIGN(ShellApplication);
};

#endif  // APP_SHELL_APPLICATION_H_
