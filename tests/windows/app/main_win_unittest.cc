// wWinMain from app/main_win.cc, called as the C runtime would call it,
// against the fake engine.

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell_application.h"
#include "engine/fake/fake_engine.h"

namespace {

class MainWinTest : public testing::Test {
 protected:
  void SetUp() override { FakeEngine::Get().Reset(); }
  void TearDown() override { FakeEngine::Get().Reset(); }

  FakeEngine& engine() { return FakeEngine::Get(); }

  // Two genuine instance handles: this executable's and a system DLL's, so
  // that the one handed over can only be the one passed in.
  static std::vector<HINSTANCE> Instances() {
    return {GetModuleHandleW(nullptr), GetModuleHandleW(L"user32.dll")};
  }

  static int RunEntryPoint(HINSTANCE instance) {
    // A writable array, because wWinMain takes a non-const pointer that a string literal does not
    // convert to.
    wchar_t command_line[] = L"--url=http://127.0.0.1:1/";
    return wWinMain(instance, nullptr, command_line, SW_SHOWNORMAL);
  }
};

TEST_F(MainWinTest, SubProcessEndsWithTheEnginesExitCode) {
  for (const HINSTANCE instance : Instances()) {
    // Zero belongs here: CefExecuteProcess returns -1 for the browser process, and a result of 0
    // or more is a finished sub-process's exit code. A test for "greater than 0" would wrongly
    // start a browser for 0.
    for (const int exit_code : {0, 1, 42}) {
      SCOPED_TRACE(testing::Message()
                   << "instance " << instance << ", exit code " << exit_code);
      ASSERT_NE(nullptr, instance);
      // Two handles times three codes make six runs in one test, and each expects exactly one
      // recorded call, so the records are cleared every time.
      engine().Reset();
      engine().set_execute_process_result(exit_code);

      EXPECT_EQ(exit_code, RunEntryPoint(instance));

      const std::vector<std::string> expected = {"CefEnableHighDPISupport",
                                                 "CefExecuteProcess"};
      // The journal has to stop here: a sub-process must not go on to CefInitialize or the message
      // loop.
      EXPECT_EQ(expected, engine().journal());
      ASSERT_EQ(1u, engine().execute_process_calls().size());
      EXPECT_EQ(instance, engine().execute_process_calls()[0].args.instance);
      EXPECT_FALSE(engine().execute_process_calls()[0].had_application);
    }
  }
}

TEST_F(MainWinTest, BrowserProcessRunsAndEndsWithZero) {
  for (const HINSTANCE instance : Instances()) {
    SCOPED_TRACE(testing::Message() << "instance " << instance);
    ASSERT_NE(nullptr, instance);
    engine().Reset();
    // The result that tells the entry point it is the browser process and must carry on.
    engine().set_execute_process_result(-1);

    EXPECT_EQ(0, RunEntryPoint(instance));

    const std::vector<std::string> expected = {
        "CefEnableHighDPISupport", "CefExecuteProcess", "CefInitialize",
        "CefRunMessageLoop", "CefShutdown"};
    // Order counts as well as presence: shutdown comes after the message loop has returned, and
    // initialization only after CefExecuteProcess has answered.
    EXPECT_EQ(expected, engine().journal());
    ASSERT_EQ(1u, engine().execute_process_calls().size());
    EXPECT_EQ(instance, engine().execute_process_calls()[0].args.instance);
    ASSERT_EQ(1u, engine().initialize_calls().size());
    const FakeEngine::InitializeCall& call = engine().initialize_calls()[0];
    EXPECT_EQ(instance, call.args.instance);
    // dynamic_cast gives null for an application of another type as well as for a missing one, so
    // this checks both.
    EXPECT_NE(nullptr, dynamic_cast<ShellApplication*>(call.application.get()));
    // This build links no sandbox library.
    EXPECT_EQ(1, call.settings.no_sandbox);
  }
}

}  // namespace
