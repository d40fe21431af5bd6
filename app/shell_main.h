// The process body shared by every platform's entry point.

#ifndef APP_SHELL_MAIN_H_
#define APP_SHELL_MAIN_H_

#include "include/cef_app.h"

// Runs the process that `main_args` describe: a sub-process ends with the
// engine's exit code; "--version" or "--help" prints what was asked for and
// ends with 0 before the engine starts; the browser process starts the
// engine with `settings` (which the platform's entry point fills), runs
// until its last browser has closed, or until the application ends its
// run, and ends with the application's exit code
// (ShellApplication::exit_code: 0 for a normal end, 1 when the first
// browser could not be created); it ends with 1 at once when the engine
// cannot start. The caller has already called CefEnableHighDPISupport.
int ShellMain(const CefMainArgs& main_args, const CefSettings& settings);

#endif  // APP_SHELL_MAIN_H_
