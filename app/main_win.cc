// Entry point on Windows: a GUI program; only the instance handle is used.

#include <windows.h>

#include "app/shell_main.h"

int APIENTRY wWinMain(HINSTANCE instance,
                      HINSTANCE /*previous_instance*/,
                      LPWSTR /*command_line*/,
                      int /*show_command*/) {
  CefEnableHighDPISupport();
  CefMainArgs main_args(instance);
  // This build links no sandbox library, so Chromium's sandbox is off.
  CefSettings settings;
  settings.no_sandbox = 1;
  return ShellMain(main_args, settings);
}
