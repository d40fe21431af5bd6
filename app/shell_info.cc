#include "app/shell_info.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/service_config.h"
#include "include/cef_pack_strings.h"
#include "include/cef_resource_bundle.h"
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

// Where the help's descriptions start, and the width they are kept to.
constexpr size_t kDescriptionColumn = 25;
constexpr size_t kHelpWidth = 72;

// The characters in UTF-8 `text`.
size_t Columns(const std::string& text) {
  size_t columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
      ++columns;
  }
  return columns;
}

// `description` (UTF-8) after `lead`, broken at spaces into lines of at
// most kHelpWidth characters (a longer word stands alone); with a lead,
// every line of the description starts at kDescriptionColumn, the first
// on a line of its own below a lead too long for it.
std::string Wrapped(const std::string& lead, const std::string& description) {
  const size_t indent = lead.empty() ? 0 : kDescriptionColumn;
  std::string out = lead;
  size_t column = Columns(lead);
  if (!lead.empty() && column + 1 > indent) {
    out += "\n";
    column = 0;
  }
  bool line_empty = true;
  size_t start = 0;
  while (start < description.size()) {
    size_t end = description.find(' ', start);
    if (end == std::string::npos)
      end = description.size();
    const std::string word = description.substr(start, end - start);
    start = end + 1;
    if (word.empty())
      continue;
    const size_t width = Columns(word);
    if (!line_empty && column + 1 + width > kHelpWidth) {
      out += "\n";
      column = 0;
      line_empty = true;
    }
    if (line_empty) {
      out.append(indent - std::min(indent, column), ' ');
      column = std::max(column, indent);
    } else {
      out += ' ';
      ++column;
    }
    out += word;
    column += width;
    line_empty = false;
  }
  return out + "\n";
}

}  // namespace

std::string ShellVersionText() {
  return std::string("Reelhaven ") + kClientVersion + "\n" + ShellEngineName() +
         " " + Dotted({0, 1, 2}) + " (Chromium " + Dotted({4, 5, 6, 7}) +
         ")\n" + WidevineLine();
}

std::string ShellHelpText() {
  // The engine gives each piece in the viewer's language; the switches
  // themselves are never translated.
  CefRefPtr<CefResourceBundle> bundle = CefResourceBundle::GetGlobal();
  const auto text = [&bundle](int id) {
    return bundle->GetLocalizedString(id).ToString();
  };
  const struct {
    const char* switch_text;  // null: a heading of its own instead.
    int id;
  } kLines[] = {
      {"--url=<address>", IDS_REELHAVEN_HELP_URL},
      {"--use-views", IDS_REELHAVEN_HELP_USE_VIEWS},
      {"--version", IDS_REELHAVEN_HELP_VERSION},
      {"--help", IDS_REELHAVEN_HELP_HELP},
      {nullptr, IDS_REELHAVEN_HELP_ENGINE_SWITCHES},
      {"--cache-path=<folder>", IDS_REELHAVEN_HELP_CACHE_PATH},
      {"--persist-session-cookies", IDS_REELHAVEN_HELP_PERSIST_SESSION_COOKIES},
      {"--user-agent=<text>", IDS_REELHAVEN_HELP_USER_AGENT},
      {"--lang=<locale>", IDS_REELHAVEN_HELP_LANG},
      {"--accept-lang=<list>", IDS_REELHAVEN_HELP_ACCEPT_LANG},
      {"--log-file=<file>", IDS_REELHAVEN_HELP_LOG_FILE},
      {"--log-severity=<level>", IDS_REELHAVEN_HELP_LOG_SEVERITY},
      {"--remote-debugging-port=<n>", IDS_REELHAVEN_HELP_REMOTE_DEBUGGING_PORT},
      {"--force-device-scale-factor=<f>",
       IDS_REELHAVEN_HELP_FORCE_DEVICE_SCALE_FACTOR},
      {"--start-fullscreen", IDS_REELHAVEN_HELP_START_FULLSCREEN},
      {"--widevine-path=<file>", IDS_REELHAVEN_HELP_WIDEVINE_PATH},
  };
  std::string help = text(IDS_REELHAVEN_HELP_USAGE) + "\n" +
                     Wrapped("", text(IDS_REELHAVEN_HELP_SUMMARY)) + "\n";
  for (const auto& line : kLines) {
    if (!line.switch_text) {
      help += "\n" + text(line.id) + "\n";
      continue;
    }
    help += Wrapped(std::string("  ") + line.switch_text, text(line.id));
  }
  return help + "\n" + Wrapped("", text(IDS_REELHAVEN_HELP_OTHER_SWITCHES));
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
