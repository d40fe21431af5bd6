// Entry point on Linux.

#include "app/shell_main.h"

int main(int argc, char* argv[]) {
  CefEnableHighDPISupport();
  CefMainArgs main_args(argc, argv);
  // Every setting at its default: Chromium's sandbox stays on. It needs
  // nothing linked here; where it cannot run (as root, or without user
  // namespaces) the engine says so and starts without it.
  CefSettings settings;
  return ShellMain(main_args, settings);
}
