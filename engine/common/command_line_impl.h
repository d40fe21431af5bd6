// CefCommandLine over a copy of argv, with Chromium's switch syntax.

#ifndef ENGINE_COMMON_COMMAND_LINE_IMPL_H_
#define ENGINE_COMMON_COMMAND_LINE_IMPL_H_

#include <map>
#include <string>
#include <vector>

#include "include/cef_command_line.h"

class CefCommandLineImpl : public CefCommandLine {
 public:
  CefCommandLineImpl() = default;

  // CefCommandLine methods:
  void InitFromArgv(int argc, const char* const* argv) override;
  CefString GetProgram() override;
  bool HasSwitches() override;
  bool HasSwitch(const CefString& name) override;
  CefString GetSwitchValue(const CefString& name) override;
  bool HasArguments() override;
  void GetArguments(ArgumentList& arguments) override;

 private:
  std::string program_;
  std::map<std::string, std::string> switches_;  // Name -> raw value bytes.
  std::vector<std::string> arguments_;

  IMPLEMENT_REFCOUNTING(CefCommandLineImpl);
};

namespace cef_engine {

// Splits one argument into switch name and value. False when `arg` is not
// a switch ("-", "--", or no prefix).
bool ParseSwitch(const std::string& arg, std::string* name, std::string* value);

// Fills the command line returned by GetGlobalCommandLine. Called by the
// engine once it has the process's arguments; later calls replace it.
void InitGlobalCommandLine(int argc, const char* const* argv);

// The value of "--type=" in argv, empty when there is none (which marks
// the browser process).
std::string ProcessType(int argc, const char* const* argv);

}  // namespace cef_engine

#endif  // ENGINE_COMMON_COMMAND_LINE_IMPL_H_
