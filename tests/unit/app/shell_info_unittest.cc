#include "app/shell_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/service_config.h"
#include "engine/fake/fake_engine.h"
#include "include/cef_pack_strings.h"

namespace {

// The engine's numbers are the ones the engine library reports, whatever
// they are; entries it does not report read as 0.
TEST(ShellInfoTest, VersionNamesTheClientTheEngineAndItsChromium) {
  const struct {
    std::vector<int> entries;
    const char* engine_line;
  } kCases[] = {
      {{6, 4, 2, 0, 102, 0, 5005, 177}, " 6.4.2 (Chromium 102.0.5005.177)\n"},
      {{7, 10, 0, 3, 130, 1, 6723, 9}, " 7.10.0 (Chromium 130.1.6723.9)\n"},
      {{}, " 0.0.0 (Chromium 0.0.0.0)\n"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.engine_line);
    FakeEngine::Get().Reset();
    FakeEngine::Get().set_version_info(row.entries);
    EXPECT_EQ(std::string("Reelhaven ") + kClientVersion + "\n" +
                  ShellEngineName() + row.engine_line +
                  "Widevine: none found\n",  // The fake engine finds none.
              ShellVersionText());
  }
  FakeEngine::Get().Reset();
}

TEST(ShellInfoTest, NothingPrintedWithoutTheSwitchesOrACommandLine) {
  EXPECT_FALSE(PrintShellInfoIfAsked(nullptr));
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  const char* argv[] = {"reelhaven", "--url=http://127.0.0.1:1/", "--",
                        "--version"};
  line->InitFromArgv(4, argv);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(PrintShellInfoIfAsked(line));
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

// The help's words come from the engine's bundle, in whatever language it
// gives them; the switches stay as they are, and the descriptions are laid
// out anew: from column 25, broken at spaces within 72 characters (not
// bytes), below a switch too long to leave room.
TEST(ShellInfoTest, HelpLaysOutTheWordsTheEngineGives) {
  FakeEngine::Get().Reset();
  FakeEngine::Get().set_localized_string(IDS_REELHAVEN_HELP_USAGE,
                                         "Aufruf: reelhaven [Schalter]");
  FakeEngine::Get().set_localized_string(
      IDS_REELHAVEN_HELP_URL,
      "öffnet diese Adresse, nicht die Startseite; für Übergänge gedacht und "
      "länger");
  FakeEngine::Get().set_localized_string(
      IDS_REELHAVEN_HELP_REMOTE_DEBUGGING_PORT, "Chromiums DevTools-Endpunkt");
  const std::string help = ShellHelpText();
  EXPECT_EQ(0u, help.rfind("Aufruf: reelhaven [Schalter]\n", 0)) << help;
  // 72 characters on the first line, of more bytes.
  EXPECT_NE(
      std::string::npos,
      help.find("\n  --url=<address>        öffnet diese Adresse, nicht "
                "die Startseite; für\n"
                "                         Übergänge gedacht und länger\n"))
      << help;
  EXPECT_NE(std::string::npos,
            help.find("\n  --remote-debugging-port=<n>\n"
                      "                         Chromiums DevTools-Endpunkt\n"))
      << help;
  // What the engine did not translate stays English.
  EXPECT_NE(std::string::npos, help.find("\n  --help                 print "
                                         "this list\n"))
      << help;
  FakeEngine::Get().Reset();
}

}  // namespace
