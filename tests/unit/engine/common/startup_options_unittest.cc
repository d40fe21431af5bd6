/*
 * Checks how StartupOptions::Resolve merges the application's CefSettings with the command line,
 * and how language lists are derived. Each table row fills the settings through a callback, parses
 * its switches into a real command line and compares the resolved fields together with the number
 * of problems reported. The two language tests call AcceptLanguageHeader and DefaultLanguageList
 * directly and need neither settings nor a command line.
 */
#include "engine/common/startup_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common/command_line_impl.h"

namespace cef_engine {
namespace {

// Puts a program name in front, as InitFromArgv does not read the first entry as a switch. The
// pointer array is gone once this returns, so the command line must not rely on it.
CefRefPtr<CefCommandLine> CommandLine(const std::vector<std::string>& args) {
  std::vector<const char*> argv = {"reelhaven"};
  for (const std::string& arg : args)
    argv.push_back(arg.c_str());
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromArgv(static_cast<int>(argv.size()), argv.data());
  return line;
}

// The rows show the order of precedence: a field that is set beats its switch, a switch fills a
// field left unset, and command_line_args_disabled shuts out all switches.
struct ResolveCase {
  const char* name;
  std::vector<std::string> switches;
  // Settings fields the application set (applied by `set`).
  void (*set)(CefSettings&);
  // Expected.
  std::string cache_path;
  // False unless the field or the switch asks for it.
  bool persist_session_cookies;
  std::string user_agent;
  std::string locale;
  std::string accept_language_list;
  std::string log_file;
  // LOGSEVERITY_DEFAULT in the settings counts as unset and lets --log-severity through;
  // LOGSEVERITY_ERROR in the field beats "info" on the command line.
  cef_log_severity_t log_severity;
  // Kept as text, "" when no usable scale was given; "0" and "big" both end up so.
  std::string device_scale_factor;
  // A refused value leaves its option at the default and adds one problem, so
  // "--cache-path=profile" gives an empty path and a count of 1.
  size_t problems;
};

// For rows that leave the settings alone, so the test can call `set` without testing it for null.
void Nothing(CefSettings&) {}

// A table: one case a row.
// clang-format off
const ResolveCase kResolveCases[] = {
    {"defaults", {}, Nothing, "", false, "", "", "", "", LOGSEVERITY_DEFAULT,
     "", 0},
    {"every switch",
     {"--cache-path=/tmp/p", "--persist-session-cookies", "--user-agent=Foo/1.0",
      "--lang=de", "--accept-lang=fr,en", "--log-file=/tmp/l.log",
      "--log-severity=verbose", "--force-device-scale-factor=2"},
     Nothing, "/tmp/p", true, "Foo/1.0", "de", "fr,en", "/tmp/l.log",
     LOGSEVERITY_VERBOSE, "2", 0},
    {"fields set by the application win over switches",
     {"--cache-path=/tmp/switch", "--user-agent=Switch", "--lang=de",
      "--log-severity=info"},
     [](CefSettings& s) {
       s.cache_path = "/tmp/field";
       s.user_agent = "Field";
       s.locale = "fr";
       s.log_severity = LOGSEVERITY_ERROR;
     },
     "/tmp/field", false, "Field", "fr", "", "", LOGSEVERITY_ERROR, "", 0},
    {"fields alone", {},
     [](CefSettings& s) {
       s.cache_path = "/srv/data";
       s.persist_session_cookies = 1;
       s.accept_language_list = "it";
       s.log_file = "/tmp/x.log";
       s.log_severity = LOGSEVERITY_DISABLE;
     },
     "/srv/data", true, "", "", "it", "/tmp/x.log", LOGSEVERITY_DISABLE, "", 0},
    {"switches ignored when disabled",
     {"--cache-path=/tmp/p", "--user-agent=Foo", "--persist-session-cookies",
      "--force-device-scale-factor=2"},
     [](CefSettings& s) { s.command_line_args_disabled = 1; }, "", false, "",
     "", "", "", LOGSEVERITY_DEFAULT, "", 0},
    {"relative cache path refused", {"--cache-path=profile"}, Nothing, "",
     false, "", "", "", "", LOGSEVERITY_DEFAULT, "", 1},
    {"severity names in any case", {"--log-severity=WARNING"}, Nothing, "",
     false, "", "", "", "", LOGSEVERITY_WARNING, "", 0},
    {"unknown severity refused", {"--log-severity=loud"}, Nothing, "", false,
     "", "", "", "", LOGSEVERITY_DEFAULT, "", 1},
    {"user agent with a line break refused",
     {"--user-agent=Foo\r\nX-Evil: 1"}, Nothing, "", false, "", "", "", "",
     LOGSEVERITY_DEFAULT, "", 1},
    {"language list with a header break refused",
     {"--accept-lang=de\r\nX: 1"}, Nothing, "", false, "", "", "", "",
     LOGSEVERITY_DEFAULT, "", 1},
    {"POSIX locale name becomes a tag", {"--lang=pt_BR.UTF-8"}, Nothing, "",
     false, "", "pt-BR", "", "", LOGSEVERITY_DEFAULT, "", 0},
    {"fractional scale", {"--force-device-scale-factor=1.5"}, Nothing, "",
     false, "", "", "", "", LOGSEVERITY_DEFAULT, "1.5", 0},
    {"scale that is no number refused", {"--force-device-scale-factor=big"},
     Nothing, "", false, "", "", "", "", LOGSEVERITY_DEFAULT, "", 1},
    {"zero scale refused", {"--force-device-scale-factor=0"}, Nothing, "",
     false, "", "", "", "", LOGSEVERITY_DEFAULT, "", 1},
    {"switches after -- are arguments", {"--", "--cache-path=/tmp/p"}, Nothing,
     "", false, "", "", "", "", LOGSEVERITY_DEFAULT, "", 0},
};
// clang-format on

TEST(StartupOptionsTest, Resolve) {
  for (const ResolveCase& test : kResolveCases) {
    SCOPED_TRACE(test.name);
    CefSettings settings;
    // Has to come before Resolve, which reads the fields as they stand.
    test.set(settings);
    const StartupOptions options =
        StartupOptions::Resolve(settings, CommandLine(test.switches));
    EXPECT_EQ(test.cache_path, options.cache_path);
    EXPECT_EQ(test.persist_session_cookies, options.persist_session_cookies);
    EXPECT_EQ(test.user_agent, options.user_agent);
    EXPECT_EQ(test.locale, options.locale);
    EXPECT_EQ(test.accept_language_list, options.accept_language_list);
    EXPECT_EQ(test.log_file, options.log_file);
    EXPECT_EQ(test.log_severity, options.log_severity);
    EXPECT_EQ(test.device_scale_factor, options.device_scale_factor);
    EXPECT_EQ(test.problems, options.problems.size());
  }
}

// Without a command line there are no switches to merge, and that is not a problem to report.
TEST(StartupOptionsTest, NullCommandLineGivesTheFields) {
  CefSettings settings;
  settings.user_agent = "Field";
  const StartupOptions options = StartupOptions::Resolve(settings, nullptr);
  EXPECT_EQ("Field", options.user_agent);
  EXPECT_TRUE(options.problems.empty());
}

// The first language carries no weight and each later one drops by 0.1 down to a floor of 0.1, so
// the tenth, j, reaches 0.1 and k and l stay there. Items are trimmed, empty ones dropped, and
// repeats ignored whatever their case: " fr , ,en,FR" leaves fr and en.
TEST(StartupOptionsTest, AcceptLanguageHeader) {
  const struct {
    const char* list;
    const char* header;
  } kCases[] = {
      {"", ""},
      {"en-US", "en-US"},
      {"en-US,en", "en-US,en;q=0.9"},
      {"de-DE,de,en-US,en", "de-DE,de;q=0.9,en-US;q=0.8,en;q=0.7"},
      {" fr , ,en,FR", "fr,en;q=0.9"},
      {"a,b,c,d,e,f,g,h,i,j,k,l",
       "a,b;q=0.9,c;q=0.8,d;q=0.7,e;q=0.6,f;q=0.5,g;q=0.4,h;q=0.3,i;q=0.2,"
       "j;q=0.1,k;q=0.1,l;q=0.1"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.list);
    EXPECT_EQ(test.header, AcceptLanguageHeader(test.list));
  }
}

// The locale comes first, then its bare language, then en-US,en as a fallback unless the language
// is English already: "en_GB.UTF-8" gives "en-GB,en", but "de" gives "de,en-US,en". An empty
// locale and "C" count as en-US.
TEST(StartupOptionsTest, DefaultLanguageList) {
  const struct {
    const char* locale;
    const char* list;
  } kCases[] = {
      {"", "en-US,en"},
      {"C", "en-US,en"},
      {"en-US", "en-US,en"},
      {"en", "en"},
      {"en_GB.UTF-8", "en-GB,en"},
      {"de", "de,en-US,en"},
      {"de-DE", "de-DE,de,en-US,en"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.locale);
    EXPECT_EQ(test.list, DefaultLanguageList(test.locale));
  }
}

}  // namespace
}  // namespace cef_engine
