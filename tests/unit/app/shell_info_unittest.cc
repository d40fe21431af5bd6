#include "app/shell_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/service_config.h"
#include "engine/fake/fake_engine.h"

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

}  // namespace
