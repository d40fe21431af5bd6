/*
 * Merges the application's settings with the command line's switches into one set of checked
 * start-up options. For the text options a non-empty setting wins and the switch fills in for an
 * empty one. A value that fails its check is not fatal: a message goes into the list of problems
 * and the option falls back to its default, so resolving always yields a result. The language
 * helpers turn a locale into a preference list and such a list into a header value.
 */
#include "engine/common/startup_options.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace cef_engine {

namespace {

// A null line reads as one without switches, which is how Resolve turns them all off at once.
std::string SwitchValue(CefRefPtr<CefCommandLine> line, const char* name) {
  return line ? line->GetSwitchValue(name).ToString() : std::string();
}

bool HasSwitch(CefRefPtr<CefCommandLine> line, const char* name) {
  return line && line->HasSwitch(name);
}

std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Header values travel as they are: a control character (a line break
// above all) would end the header early or add one, so such a value is
// refused rather than cleaned up.
bool HasControlCharacter(const std::string& text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f)
      return true;
  }
  return false;
}

// Language codes and their separators, nothing else.
bool IsLanguageList(const std::string& text) {
  // Empty text passes, so an option nobody set is not reported as a problem.
  for (unsigned char c : text) {
    if (!std::isalnum(c) && c != '-' && c != '_' && c != ',' && c != ' ')
      return false;
  }
  return true;
}

// "de_DE.UTF-8@euro" -> "de-DE".
std::string LanguageTag(std::string locale) {
  const size_t cut = locale.find_first_of(".@");
  if (cut != std::string::npos)
    locale.resize(cut);
  for (char& c : locale) {
    if (c == '_')
      c = '-';
  }
  return locale;
}

// Repeats are found without regard to case and the first spelling is kept: "en-US, en-us,,fr"
// gives "en-US" and "fr".
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::set<std::string> seen;
  std::string item;
  auto flush = [&] {
    if (!item.empty() && seen.insert(Lower(item)).second)
      items.push_back(item);
    item.clear();
  };
  for (char c : list) {
    if (c == ',')
      flush();
    else if (c != ' ')
      item += c;
  }
  // The last item has no comma after it, so it is added here.
  flush();
  return items;
}

}  // namespace

// Case does not matter. On false `severity` is left as it was, and Resolve relies on that to keep
// the default.
bool ParseLogSeverity(const std::string& text, cef_log_severity_t* severity) {
  static const struct {
    const char* name;
    cef_log_severity_t value;
  } kNames[] = {
      {"verbose", LOGSEVERITY_VERBOSE}, {"info", LOGSEVERITY_INFO},
      {"warning", LOGSEVERITY_WARNING}, {"error", LOGSEVERITY_ERROR},
      {"fatal", LOGSEVERITY_FATAL},     {"disable", LOGSEVERITY_DISABLE},
  };
  const std::string lower = Lower(text);
  for (const auto& entry : kNames) {
    if (lower == entry.name) {
      *severity = entry.value;
      return true;
    }
  }
  return false;
}

// "de-DE,de,en-US,en" gives "de-DE,de;q=0.9,en-US;q=0.8,en;q=0.7". An empty list gives an empty
// header.
std::string AcceptLanguageHeader(const std::string& language_list) {
  std::string header;
  int quality = 10;  // Tenths.
  for (const std::string& item : SplitList(language_list)) {
    if (!header.empty()) {
      header += ',';
      header += item;
      header += ";q=0.";
      header += static_cast<char>('0' + quality);
    } else {
      header = item;
    }
    // Stops at 1, so the tenth item and those after it share q=0.1; in HTTP a quality of 0 would
    // mean "not acceptable".
    if (quality > 1)
      --quality;
  }
  return header;
}

// "de_DE.UTF-8" gives "de-DE,de,en-US,en", "en_GB" gives "en-GB,en", and "C.UTF-8", cut to "C",
// counts as "en-US".
std::string DefaultLanguageList(const std::string& locale) {
  std::string tag = LanguageTag(locale);
  if (tag.empty() || tag == "C" || tag == "POSIX")
    tag = "en-US";
  std::string list = tag;
  const size_t dash = tag.find('-');
  if (dash != std::string::npos)
    list += "," + tag.substr(0, dash);
  // Without a dash, substr takes the whole tag, so a plain "de" is compared as it is and gives
  // "de,en-US,en".
  if (Lower(tag.substr(0, dash)) != "en")
    list += ",en-US,en";
  else if (dash == std::string::npos)
    list = tag;  // Plain "en": nothing to add.
  return list;
}

StartupOptions StartupOptions::Resolve(const CefSettings& settings,
                                       CefRefPtr<CefCommandLine> command_line) {
  StartupOptions options;
  CefRefPtr<CefCommandLine> line =
      settings.command_line_args_disabled ? nullptr : command_line;

  // A field set by the application wins; its default defers to the switch.
  auto pick = [&](const CefString& field, const char* name) {
    return field.empty() ? SwitchValue(line, name) : field.ToString();
  };

  std::string cache_path = pick(settings.cache_path, "cache-path");
  // Only a path starting with "/" is kept; an empty one raises no problem.
  if (!cache_path.empty() && cache_path[0] != '/') {
    options.problems.push_back("the cache path \"" + cache_path +
                               "\" is not absolute; keeping this session's "
                               "data in memory only");
    cache_path.clear();
  }
  options.cache_path = cache_path;
  // Either source can turn this on, and the switch cannot turn off what the settings turned on.
  options.persist_session_cookies = settings.persist_session_cookies ||
                                    HasSwitch(line, "persist-session-cookies");

  options.user_agent = pick(settings.user_agent, "user-agent");
  if (HasControlCharacter(options.user_agent)) {
    options.problems.push_back(
        "the user agent holds a control character; using the default one");
    options.user_agent.clear();
  }

  options.locale = LanguageTag(pick(settings.locale, "lang"));
  // The shared check allows commas because it also serves lists, but a locale is a single tag, so
  // a comma is refused separately. The encoding suffix is already cut off at this point.
  if (!IsLanguageList(options.locale) ||
      options.locale.find(',') != std::string::npos) {
    options.problems.push_back("the locale \"" + options.locale +
                               "\" is no language tag; using the system's");
    options.locale.clear();
  }

  options.accept_language_list =
      pick(settings.accept_language_list, "accept-lang");
  if (!IsLanguageList(options.accept_language_list)) {
    options.problems.push_back("the language list \"" +
                               options.accept_language_list +
                               "\" holds more than language codes; deriving "
                               "it from the locale");
    options.accept_language_list.clear();
  }

  options.log_file = pick(settings.log_file, "log-file");
  options.log_severity = settings.log_severity;
  // Testing for the switch and not for its value means that a bare "--log-severity" is reported as
  // unknown instead of being passed over.
  if (options.log_severity == LOGSEVERITY_DEFAULT &&
      HasSwitch(line, "log-severity")) {
    const std::string value = SwitchValue(line, "log-severity");
    if (!ParseLogSeverity(value, &options.log_severity)) {
      options.problems.push_back(
          "unknown log severity \"" + value +
          "\" (verbose, info, warning, error, fatal or disable); "
          "keeping the default");
    }
  }

  options.remote_debugging_port = settings.remote_debugging_port;
  options.start_fullscreen = HasSwitch(line, "start-fullscreen");

  if (HasSwitch(line, "force-device-scale-factor")) {
    const std::string value = SwitchValue(line, "force-device-scale-factor");
    // strtod sets errno on a range error but does not clear it on success, so an old value would
    // make a good number look bad.
    errno = 0;
    char* end = nullptr;
    const double factor = std::strtod(value.c_str(), &end);
    // The whole text has to be a number: "1.5" passes, "1.5x" leaves `end` at the "x" and fails.
    // Empty text needs its own test, since `end` then already points at the terminator. "inf" and
    // "nan" parse but are not finite.
    if (!value.empty() && end && *end == '\0' && errno == 0 &&
        std::isfinite(factor) && factor > 0 && factor <= 10) {
      // The text is kept as given, not reformatted from the parsed number.
      options.device_scale_factor = value;
    } else {
      options.problems.push_back(
          "the device scale factor \"" + value +
          "\" is no number between 0 and 10; keeping the display's own");
    }
  }
  return options;
}

}  // namespace cef_engine
