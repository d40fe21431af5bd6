// Entry point on Linux.

#include "app/shell_main.h"

int main(int argc, char* argv[]) {
  CefEnableHighDPISupport();
  CefMainArgs main_args(argc, argv);
  return ShellMain(main_args);
}
