// The process body shared by every platform's entry point.

#ifndef APP_SHELL_MAIN_H_
#define APP_SHELL_MAIN_H_

#include "include/cef_app.h"

// Runs the process that `main_args` describe: a sub-process ends with the
// engine's exit code; the browser process runs until its last browser has
// closed and ends with 0, or with 1 at once when the engine cannot start or
// the first browser cannot be created. The caller has already called
// CefEnableHighDPISupport.
int ShellMain(const CefMainArgs& main_args);

#endif  // APP_SHELL_MAIN_H_
