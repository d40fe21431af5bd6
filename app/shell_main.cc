#include "app/shell_main.h"

#include "app/shell_application.h"

int ShellMain(const CefMainArgs& main_args) {
  // Sub-processes run with the engine's defaults alone: no application.
  const int exit_code = CefExecuteProcess(main_args, nullptr, nullptr);
  if (exit_code >= 0)
    return exit_code;

  CefSettings settings;
  settings.no_sandbox = 1;

  CefRefPtr<ShellApplication> app(new ShellApplication());
  // Without a display (or with the profile's folder in use) there is no
  // window to show, ever: end at once. The engine has said why on stderr.
  if (!CefInitialize(main_args, settings, app.get(), nullptr))
    return 1;
  // Returns once the last browser has closed (ShellClient::OnBeforeClose),
  // or at once when the first one could not be created.
  CefRunMessageLoop();
  CefShutdown();
  const int result = app->first_browser_failed() ? 1 : 0;
  app = nullptr;
  return result;
}
