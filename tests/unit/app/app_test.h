#ifndef REELHAVEN_TESTS_UNIT_APP_APP_TEST_H_
#define REELHAVEN_TESTS_UNIT_APP_APP_TEST_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/common/command_line_impl.h"
#include "engine/fake/fake_engine.h"

// A fixture for the application's start-up: every test begins and ends with
// a fresh fake engine and an empty process command line, which the
// application reads through the engine's global command line.
class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeEngine::Get().Reset();
    SetCommandLine({});
  }
  void TearDown() override {
    FakeEngine::Get().Reset();
    SetCommandLine({});
  }

  FakeEngine& engine() { return FakeEngine::Get(); }

  // Makes `switches` the process's command line, after a program name, as
  // the engine has it once CefExecuteProcess has run.
  static void SetCommandLine(const std::vector<std::string>& switches) {
    std::vector<const char*> argv = {"reelhaven"};
    for (const std::string& s : switches)
      argv.push_back(s.c_str());
    cef_engine::InitGlobalCommandLine(static_cast<int>(argv.size()),
                                      argv.data());
  }
};

#endif  // REELHAVEN_TESTS_UNIT_APP_APP_TEST_H_
