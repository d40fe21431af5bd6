/*
 * Runs ShellMain against the fake engine and checks its return value together with the journal,
 * the ordered list of engine calls it made. The tests first set the fake engine's answers: a
 * CefExecuteProcess result of 0 or more marks a helper process, which ends there, while -1 lets
 * the start go on towards CefInitialize, the message loop and CefShutdown. The engine's records
 * outlive ShellMain, so the settings and application object it passed can be examined after it
 * returns.
 */
#include "app/shell_main.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell_application.h"
#include "engine/fake/fake_engine.h"
#include "tests/unit/app/app_test.h"

namespace {

using ShellMainTest = AppTest;

TEST_F(ShellMainTest, SubProcessEndsWithTheEnginesExitCode) {
  // 0 belongs here as much as the failures do: a helper that ended well must also stop at once,
  // and must not be taken for the browser process.
  for (const int exit_code : {0, 1, 42}) {
    SCOPED_TRACE(testing::Message() << "exit code " << exit_code);
    // The fixture resets the engine only around the whole test, so the loop clears the journal
    // itself; a call left from the case before would break the exact comparison below.
    engine().Reset();
    engine().set_execute_process_result(exit_code);

    EXPECT_EQ(exit_code, ShellMain(CefMainArgs(), CefSettings()));

    // No application object, and nothing after the hand-over.
    EXPECT_EQ(std::vector<std::string>{"CefExecuteProcess"},
              engine().journal());
    ASSERT_EQ(1u, engine().execute_process_calls().size());
    EXPECT_FALSE(engine().execute_process_calls()[0].had_application);
    EXPECT_FALSE(engine().execute_process_calls()[0].had_sandbox_info);
  }
}

TEST_F(ShellMainTest, BrowserProcessRunsTheLoopAndEndsWithZero) {
  // The entry point's settings reach the engine as they are: the Windows
  // entry turns the sandbox off, the Linux one leaves every field at its
  // default.
  for (const int no_sandbox : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "no_sandbox " << no_sandbox);
    engine().Reset();
    engine().set_execute_process_result(-1);
    CefSettings settings;
    settings.no_sandbox = no_sandbox;

    EXPECT_EQ(0, ShellMain(CefMainArgs(), settings));

    // Compared as a whole, so a missing, extra or reordered call fails the test. CefShutdown has
    // to come after the loop has returned.
    const std::vector<std::string> expected = {
        "CefExecuteProcess", "CefInitialize", "CefRunMessageLoop",
        "CefShutdown"};
    EXPECT_EQ(expected, engine().journal());
    EXPECT_FALSE(engine().execute_process_calls()[0].had_application);
    ASSERT_EQ(1u, engine().initialize_calls().size());
    const FakeEngine::InitializeCall& call = engine().initialize_calls()[0];
    // The application object is a ShellApplication, and once ShellMain has
    // returned only the engine's record of the call holds it.
    ASSERT_NE(nullptr, dynamic_cast<ShellApplication*>(call.application.get()));
    EXPECT_TRUE(call.application->HasOneRef());
    EXPECT_EQ(no_sandbox, call.settings.no_sandbox);
    EXPECT_FALSE(call.had_sandbox_info);
    // Everything else at its default.
    EXPECT_TRUE(call.settings.browser_subprocess_path.empty());
    EXPECT_TRUE(call.settings.cache_path.empty());
    EXPECT_EQ(0, call.settings.multi_threaded_message_loop);
    EXPECT_EQ(0, call.settings.command_line_args_disabled);
    EXPECT_EQ(0, call.settings.remote_debugging_port);
  }
}

// "--version" and "--help" print and end with 0 before anything starts;
// a helper process never looks at them.
TEST_F(ShellMainTest, VersionAndHelpPrintAndStartNothing) {
  // The last two rows fix the finer rules: with both switches the help is printed, not the
  // version, and a value does not turn a switch off, so "--help=no" still prints the help.
  const struct {
    std::vector<std::string> switches;
    const char* expected_start;
  } kCases[] = {
      {{"--version"}, "Reelhaven " /* then the client's version */},
      {{"--help"}, "Usage: reelhaven [switches]\n"},
      {{"--version", "--help"}, "Usage: reelhaven [switches]\n"},
      {{"--help=no", "--url=http://127.0.0.1:1/"},
       "Usage: reelhaven [switches]\n"},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(testing::Message() << row.switches[0] << " ("
                                    << row.switches.size() << " switches)");
    engine().Reset();
    engine().set_execute_process_result(-1);
    engine().set_version_info({6, 4, 2, 0, 102, 0, 5005, 177});
    SetCommandLine(row.switches);

    // Capturing starts just before the call and is closed right after it, so the text belongs to
    // this row alone.
    testing::internal::CaptureStdout();
    EXPECT_EQ(0, ShellMain(CefMainArgs(), CefSettings()));
    const std::string printed = testing::internal::GetCapturedStdout();

    EXPECT_EQ(std::vector<std::string>{"CefExecuteProcess"},
              engine().journal());
    // With a start position of 0, rfind can match only at the beginning, so a result of 0 means
    // that the output starts with the expected text.
    EXPECT_EQ(0u, printed.rfind(row.expected_start, 0)) << printed;
  }

  // The helper case: "--version" is on the command line, but the result 0 from CefExecuteProcess
  // ends the run before the switch has any effect, so the output stays empty.
  engine().Reset();
  engine().set_execute_process_result(0);
  SetCommandLine({"--type=renderer", "--version"});
  testing::internal::CaptureStdout();
  EXPECT_EQ(0, ShellMain(CefMainArgs(), CefSettings()));
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
}

TEST_F(ShellMainTest, EngineThatCannotStartEndsWithOneAtOnce) {
  engine().set_execute_process_result(-1);
  engine().set_initialize_result(false);

  EXPECT_EQ(1, ShellMain(CefMainArgs(), CefSettings()));

  // No loop to wait in, and nothing to shut down.
  const std::vector<std::string> expected = {"CefExecuteProcess",
                                             "CefInitialize"};
  EXPECT_EQ(expected, engine().journal());
  // The failed start must drop ShellMain's own reference too, leaving just the one in the engine's
  // record.
  EXPECT_TRUE(engine().initialize_calls()[0].application->HasOneRef());
}

TEST_F(ShellMainTest, StartHandedToTheRunningClientEndsWithZeroAtOnce) {
  struct Case {
    const char* name;
    int engine_exit_code;
    int expected;
  };
  // CefInitialize fails in all three rows, so the engine's exit code alone decides the result.
  // Only the code for a start that was passed on gives 0; even the engine's normal exit code gives
  // 1, because no client came up.
  const Case kCases[] = {
      {"handed over", CEF_RESULT_CODE_NORMAL_EXIT_PROCESS_NOTIFIED, 0},
      {"profile in use, not handed over", CEF_RESULT_CODE_PROFILE_IN_USE, 1},
      {"other failure", CEF_RESULT_CODE_NORMAL_EXIT, 1},
  };
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.name);
    engine().Reset();
    engine().set_execute_process_result(-1);
    engine().set_initialize_result(false);
    engine().set_exit_code(test.engine_exit_code);

    EXPECT_EQ(test.expected, ShellMain(CefMainArgs(), CefSettings()));

    const std::vector<std::string> expected = {"CefExecuteProcess",
                                               "CefInitialize"};
    EXPECT_EQ(expected, engine().journal());
  }
}

TEST_F(ShellMainTest, BrowserProcessEndsWithTheCodeItsRunEndedWith) {
  engine().set_execute_process_result(-1);
  // What a callback of the loop would do when the first browser cannot be
  // made.
  engine().set_message_loop_body([this] {
    ASSERT_EQ(1u, engine().initialize_calls().size());
    auto* app = dynamic_cast<ShellApplication*>(
        engine().initialize_calls()[0].application.get());
    // An ASSERT in a lambda leaves only the lambda. The test goes on, and the exit code check
    // below then fails as well.
    ASSERT_NE(nullptr, app);
    // 3 is used because no other path tested here ends with it, so it can only have come from
    // EndRun. The call also quits the loop, which the journal shows as CefQuitMessageLoop, and the
    // shutdown still follows.
    app->EndRun(3);
  });

  EXPECT_EQ(3, ShellMain(CefMainArgs(), CefSettings()));

  const std::vector<std::string> expected = {
      "CefExecuteProcess", "CefInitialize", "CefRunMessageLoop",
      "CefQuitMessageLoop", "CefShutdown"};
  EXPECT_EQ(expected, engine().journal());
}

}  // namespace
