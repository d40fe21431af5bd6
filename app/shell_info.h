// What `--version` and `--help` print.

#ifndef APP_SHELL_INFO_H_
#define APP_SHELL_INFO_H_

#include <string>

#include "include/cef_command_line.h"

// The client's version, then the engine's and that of the Chromium it
// carries, as the engine library in use reports them, then the Widevine
// CDM the engine would load (or "Widevine: none found"): three lines.
std::string ShellVersionText();

// The usage line and every switch the README lists, each with what it does
// in the viewer's language (the engine's resource bundle), kept to 72
// columns.
std::string ShellHelpText();

// The name of the engine library this platform's build links (declared
// here, defined in shell_info_<platform>.cc).
const char* ShellEngineName();

// When `command_line` asks for the help ("--help") or the version
// ("--version"), prints it to stdout and answers true: the process then
// ends with 0 and starts nothing. With both, the help. False otherwise, and
// for a null command line.
bool PrintShellInfoIfAsked(CefRefPtr<CefCommandLine> command_line);

#endif  // APP_SHELL_INFO_H_
