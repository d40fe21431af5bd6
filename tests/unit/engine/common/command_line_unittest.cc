/*
 * Checks how an argv is split into program, switches and plain arguments, through CefCommandLine
 * objects, the global command line and ProcessType, which reads the raw argv without such an
 * object. The parsing test drives a table through a fresh command line per row; the others cover
 * parsing again into the same object, null input and replacing the global instance. Argv supplies
 * the C-style arrays and has to outlive the calls that read them.
 */
#include "engine/common/command_line_impl.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// An argv of the program followed by `args`, valid while this lives.
class Argv {
 public:
  // The pointers go into the strings of args_, which is const and declared first, so it is
  // complete before they are taken and no string moves later. A copy of this object would still
  // point into the source's strings.
  explicit Argv(std::vector<std::string> args) : args_(std::move(args)) {
    // The program takes the first place, so a row's args start at index 1.
    pointers_.push_back("/usr/bin/reelhaven");
    for (const std::string& arg : args_)
      pointers_.push_back(arg.c_str());
  }

  // No null pointer ends the array, so a reader has to stop at argc.
  int argc() const { return static_cast<int>(pointers_.size()); }
  const char* const* argv() const { return pointers_.data(); }

 private:
  const std::vector<std::string> args_;
  std::vector<const char*> pointers_;
};

struct ParseCase {
  const char* name;
  std::vector<std::string> args;
  // A bare switch and one with an empty value both map to "".
  std::map<std::string, std::string> switches;
  std::vector<std::string> arguments;
  // Names that must not be switches.
  std::vector<std::string> absent;
};

const ParseCase kParseCases[] = {
    {"nothing", {}, {}, {}, {"url"}},
    {"bare switch", {"--use-views"}, {{"use-views", ""}}, {}, {}},
    {"switch with value",
     {"--url=http://a.test/"},
     {{"url", "http://a.test/"}},
     {},
     {}},
    {"single dash", {"-a=b", "-c"}, {{"a", "b"}, {"c", ""}}, {}, {}},
    {"'=' and '&' in the value",
     {"--url=http://a.test/?x=1&y=2=3"},
     {{"url", "http://a.test/?x=1&y=2=3"}},
     {},
     {}},
    {"last occurrence wins",
     {"--url=first", "--url=second"},
     {{"url", "second"}},
     {},
     {}},
    {"later bare occurrence wins",
     {"--url=first", "--url"},
     {{"url", ""}},
     {},
     {}},
    {"empty value", {"--url="}, {{"url", ""}}, {}, {}},
    {"empty type", {"--type="}, {{"type", ""}}, {}, {}},
    {"non-ASCII value",
     {"--url=http://b\xc3\xbc"
      "cher.example/"},
     {{"url",
       "http://b\xc3\xbc"
       "cher.example/"}},
     {},
     {}},
    {"arguments between switches",
     {"first", "--a", "second"},
     {{"a", ""}},
     {"first", "second"},
     {}},
    {"-- ends switches",
     {"--a", "--", "--b=1", "-c", "d"},
     {{"a", ""}},
     {"--b=1", "-c", "d"},
     {"b", "c"}},
    {"a second -- is an argument", {"--", "--"}, {}, {"--"}, {}},
    {"lone dash is an argument", {"-"}, {}, {"-"}, {""}},
    {"value after a space is an argument",
     {"--url", "http://a.test/"},
     {{"url", ""}},
     {"http://a.test/"},
     {}},
};

TEST(CommandLineTest, ParsesChromiumSwitchSyntax) {
  for (const ParseCase& test : kParseCases) {
    SCOPED_TRACE(test.name);
    const Argv argv(test.args);
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->InitFromArgv(argv.argc(), argv.argv());

    EXPECT_EQ("/usr/bin/reelhaven", line->GetProgram().ToString());
    EXPECT_EQ(!test.switches.empty(), line->HasSwitches());
    for (const auto& [name, value] : test.switches) {
      SCOPED_TRACE("switch " + name);
      EXPECT_TRUE(line->HasSwitch(name));
      EXPECT_EQ(value, line->GetSwitchValue(name).ToString());
    }
    for (const std::string& name : test.absent) {
      SCOPED_TRACE("absent " + name);
      EXPECT_FALSE(line->HasSwitch(name));
      // An absent switch reads as empty just like a bare one; HasSwitch is what tells them apart.
      EXPECT_TRUE(line->GetSwitchValue(name).empty());
    }

    // Starts with an entry so that the comparison fails if GetArguments appends to the list
    // instead of replacing it.
    CefCommandLine::ArgumentList arguments = {"left over"};
    line->GetArguments(arguments);
    std::vector<std::string> strings;
    for (const CefString& argument : arguments)
      strings.push_back(argument.ToString());
    EXPECT_EQ(test.arguments, strings);
    EXPECT_EQ(!test.arguments.empty(), line->HasArguments());
  }
}

// Neither the switch nor the plain argument of the first argv may survive the second call.
TEST(CommandLineTest, InitFromArgvStartsOver) {
  const Argv first({"--a", "x"});
  const Argv second({"--b"});
  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromArgv(first.argc(), first.argv());
  line->InitFromArgv(second.argc(), second.argv());
  EXPECT_FALSE(line->HasSwitch("a"));
  EXPECT_TRUE(line->HasSwitch("b"));
  EXPECT_FALSE(line->HasArguments());
}

TEST(CommandLineTest, EmptyOrNullArgvGivesAnEmptyCommandLine) {
  // With argc 3 the null in the middle is passed over and "--a" behind it still counts.
  const char* const null_entries[] = {"prog", nullptr, "--a"};
  struct {
    const char* name;
    int argc;
    const char* const* argv;
    bool has_a;
  } const kCases[] = {
      {"no argv", 0, nullptr, false},
      {"argc without argv", 3, nullptr, false},
      {"null entry skipped", 3, null_entries, true},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
    line->InitFromArgv(test.argc, test.argv);
    EXPECT_EQ(test.has_a, line->HasSwitches());
    EXPECT_EQ(test.has_a, line->HasSwitch("a"));
    EXPECT_FALSE(line->HasArguments());
  }
}

// The line is fetched again after the second init, so this says nothing of a reference taken
// earlier. The last init stays in force for the rest of the process.
TEST(CommandLineTest, GlobalCommandLineFollowsTheLatestInit) {
  const Argv first({"--use-views"});
  cef_engine::InitGlobalCommandLine(first.argc(), first.argv());
  EXPECT_TRUE(CefCommandLine::GetGlobalCommandLine()->HasSwitch("use-views"));

  const Argv second({"--url=x"});
  cef_engine::InitGlobalCommandLine(second.argc(), second.argv());
  CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
  EXPECT_FALSE(line->HasSwitch("use-views"));
  EXPECT_EQ("x", line->GetSwitchValue("url").ToString());
}

// An empty result means the browser process, so "--type=" reads the same as no type at all. Text
// after "--" or inside another switch's value must not turn the browser into a sub-process.
TEST(CommandLineTest, ProcessTypeMarksSubProcesses) {
  struct {
    const char* name;
    std::vector<std::string> args;
    std::string type;
  } const kCases[] = {
      {"browser process", {"--url=http://a.test/"}, ""},
      {"renderer", {"--type=renderer", "--lang=en"}, "renderer"},
      {"single dash", {"-type=zygote"}, "zygote"},
      {"empty type", {"--type="}, ""},
      {"last type wins", {"--type=gpu-process", "--type=utility"}, "utility"},
      {"after --", {"--", "--type=renderer"}, ""},
      {"in a value", {"--url=http://a.test/?--type=renderer"}, ""},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    const Argv argv(test.args);
    EXPECT_EQ(test.type, cef_engine::ProcessType(argv.argc(), argv.argv()));
  }
}

}  // namespace
