// The application object of the browser process.

#ifndef APP_SHELL_APPLICATION_H_
#define APP_SHELL_APPLICATION_H_

#include <string>

#include "client/shell_client.h"
#include "include/cef_app.h"
#include "include/cef_browser.h"

// Creates the client and the first browser once the engine's context is
// ready, and answers a second start on the same profile folder: a window
// for the address it names, or else the user's window brought back to the
// front. Lives on the main thread; the entry point holds it until after
// CefShutdown. Its state is the client and the exit code of the browser
// process.
class ShellApplication : public CefApp, public CefBrowserProcessHandler {
 public:
  ShellApplication() = default;

  // CefApp methods:
  CefRefPtr<CefBrowserProcessHandler> GetBrowserProcessHandler() override;

  // CefBrowserProcessHandler methods:
  void OnContextInitialized() override;
  bool OnAlreadyRunningAppRelaunch(CefRefPtr<CefCommandLine> command_line,
                                   const CefString& current_directory) override;

  // The start page when the command line names none.
  static std::string BuiltInStartUrl();

  // Ends the browser process's run with `exit_code` (for instance when the
  // first browser cannot be made): the message loop quits, and ShellMain
  // returns the code after CefShutdown.
  void EndRun(int exit_code);
  // 0 unless EndRun said otherwise.
  int exit_code() const { return exit_code_; }

 private:
  // The platform's visible, framed, resizable top-level window with no
  // parent, placed and sized by the system and titled "Reelhaven". One
  // definition per platform file.
  static void InitNativeWindowInfo(CefWindowInfo& window_info);

  // Raises the top-level window of `browser` and gives it the input focus.
  // One definition per platform file.
  static void ActivateNativeWindow(CefRefPtr<CefBrowser> browser);

  // A new top-level window showing `url` (views or native, as the first
  // one), served by client_. False when the engine made none.
  bool CreateClientWindow(const std::string& url);

  // The one client of the process, from OnContextInitialized on.
  CefRefPtr<ShellClient> client_;
  bool views_mode_ = false;
  int exit_code_ = 0;

  IMPLEMENT_REFCOUNTING(ShellApplication);
  DISALLOW_COPY_AND_ASSIGN(ShellApplication);
};

#endif  // APP_SHELL_APPLICATION_H_
