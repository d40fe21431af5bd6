// Arbitrary argument vectors (NUL-separated) never crash the parser, and
// every switch it reports is found again by name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/common/command_line_impl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args{"reelhaven"};
  std::string current;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);
  std::vector<const char*> argv;
  for (const std::string& a : args)
    argv.push_back(a.c_str());

  CefRefPtr<CefCommandLine> line = CefCommandLine::CreateCommandLine();
  line->InitFromArgv(static_cast<int>(argv.size()), argv.data());
  bool after_dashes = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--") {
      after_dashes = true;
      continue;
    }
    std::string name, value;
    if (!after_dashes && cef_engine::ParseSwitch(args[i], &name, &value) &&
        !line->HasSwitch(CefString(name)) &&
        name.find('\0') == std::string::npos) {
      // Names are compared as UTF-8 after a round trip through CefString;
      // only valid UTF-8 names must be found again.
      if (CefString(name).ToString() == name)
        std::abort();
    }
  }
  CefCommandLine::ArgumentList arguments;
  line->GetArguments(arguments);
  (void)cef_engine::ProcessType(static_cast<int>(argv.size()), argv.data());
  return 0;
}
