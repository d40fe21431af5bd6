// The application object of the browser process.

#ifndef APP_SHELL_APPLICATION_H_
#define APP_SHELL_APPLICATION_H_

#include "include/cef_app.h"

// Creates the client and the first browser once the engine's context is
// ready. Lives on the main thread; the entry point holds it until after
// CefShutdown. Its one piece of state says whether that creation failed.
class ShellApplication : public CefApp, public CefBrowserProcessHandler {
 public:
  ShellApplication() = default;

  // CefApp methods:
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;

  // CefBrowserProcessHandler methods:
  void OnContextInitialized() override;

  // The start page when the command line names none.
  static std::string BuiltInStartUrl();

  // True once OnContextInitialized could not create the first browser or
  // its window; it has then ended the message loop.
  bool first_browser_failed() const { return first_browser_failed_; }

 private:
  // The platform's visible, framed, resizable top-level window with no
  // parent, placed and sized by the system and titled "Reelhaven". One
  // definition per platform file.
  static void InitNativeWindowInfo(CefWindowInfo& window_info);

  bool first_browser_failed_ = false;

  IMPLEMENT_REFCOUNTING(ShellApplication);
  DISALLOW_COPY_AND_ASSIGN(ShellApplication);
};

#endif  // APP_SHELL_APPLICATION_H_
