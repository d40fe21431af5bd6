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
  CefInitialize(main_args, settings, app.get(), nullptr);
  // Returns once the last browser has closed (ShellClient::OnBeforeClose).
  CefRunMessageLoop();
  CefShutdown();
  app = nullptr;
  return 0;
}
