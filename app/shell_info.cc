#include "app/shell_info.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/service_config.h"
#include "include/cef_version.h"
#include "include/cef_widevine_cdm.h"

namespace {

std::string Dotted(std::initializer_list<int> entries) {
  std::string text;
  for (const int entry : entries) {
    if (!text.empty())
      text += '.';
    text += std::to_string(cef_version_info(entry));
  }
  return text;
}

// The Widevine CDM the engine would load: its file and version.
std::string WidevineLine() {
  CefString path;
  CefString version;
  if (!CefFindWidevineCdm(path, version))
    return "Widevine: none found\n";
  std::string line = "Widevine: " + path.ToString();
  if (!version.empty())
    line += " (version " + version.ToString() + ")";
  return line + "\n";
}

}  // namespace

std::string ShellVersionText() {
  return std::string("Reelhaven ") + kClientVersion + "\n" + ShellEngineName() +
         " " + Dotted({0, 1, 2}) + " (Chromium " + Dotted({4, 5, 6, 7}) +
         ")\n" + WidevineLine();
}

std::string ShellHelpText() {
  // Laid out as it prints.
  // clang-format off
  return
      "Usage: reelhaven [switches]\n"
      "Shows the Reelhaven service, or the page given with --url, in a "
      "window.\n"
      "\n"
      "  --url=<address>        open this address instead of the start page\n"
      "  --use-views            show the page in a toolkit window hosting a\n"
      "                         browser view (800 by 600)\n"
      "  --version              print the client's and the engine's versions\n"
      "  --help                 print this list\n"
      "\n"
      "The engine's start-up switches:\n"
      "  --cache-path=<folder>  keep the profile on disk in that folder\n"
      "                         (absolute); without it nothing is kept\n"
      "  --persist-session-cookies\n"
      "                         with --cache-path: keep session cookies too\n"
      "  --user-agent=<text>    the User-Agent of every request\n"
      "  --lang=<locale>        the user interface locale, e.g. de or pt-BR\n"
      "  --accept-lang=<list>   the languages pages are asked in, e.g. fr-CA,fr\n"
      "  --log-file=<file>      write the log to this file instead of stderr\n"
      "  --log-severity=<level> verbose, info, warning, error (the default),\n"
      "                         fatal or disable\n"
      "  --remote-debugging-port=<n>\n"
      "                         Chromium's DevTools endpoint on 127.0.0.1\n"
      "  --force-device-scale-factor=<f>\n"
      "                         scale the window and the page together\n"
      "  --start-fullscreen     open the first window fullscreen (F11 leaves)\n"
      "  --widevine-path=<file> the Widevine module (libwidevinecdm.so) to use\n"
      "                         instead of the one Chrome or Firefox installed\n"
      "\n"
      "Any other switch is passed on to Chromium as given.\n";
  // clang-format on
}

bool PrintShellInfoIfAsked(CefRefPtr<CefCommandLine> command_line) {
  if (!command_line)
    return false;
  std::string text;
  if (command_line->HasSwitch("help"))
    text = ShellHelpText();
  else if (command_line->HasSwitch("version"))
    text = ShellVersionText();
  else
    return false;
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return true;
}
