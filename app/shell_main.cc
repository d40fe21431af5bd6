#include "app/shell_main.h"

#include "app/shell_application.h"
#include "app/shell_info.h"

int ShellMain(const CefMainArgs& main_args, const CefSettings& settings) {
  // Sub-processes run with the engine's defaults alone: no application.
  const int sub_process_exit_code =
      CefExecuteProcess(main_args, nullptr, nullptr);
  if (sub_process_exit_code >= 0)
    return sub_process_exit_code;

  // Asked for the version or the help: printed, and nothing started (no
  // display needed). The engine has read the process's command line by now.
  if (PrintShellInfoIfAsked(CefCommandLine::GetGlobalCommandLine()))
    return 0;

  CefRefPtr<ShellApplication> app(new ShellApplication());
  // Without a display (or with the profile's folder in use) there is no
  // window to show, ever: end at once. The engine has said why on stderr.
  // A start handed over to the client already running on the same profile
  // folder has done its job, and ends with success.
  if (!CefInitialize(main_args, settings, app.get(), nullptr)) {
    return CefGetExitCode() == CEF_RESULT_CODE_NORMAL_EXIT_PROCESS_NOTIFIED ? 0
                                                                            : 1;
  }
  // Returns once the last browser has closed (ShellClient::OnBeforeClose)
  // or the application has ended its run (ShellApplication::EndRun).
  CefRunMessageLoop();
  CefShutdown();
  const int exit_code = app->exit_code();
  app = nullptr;
  return exit_code;
}
