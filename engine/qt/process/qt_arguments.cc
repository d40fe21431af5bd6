// Qt's argument vector (qt_arguments.h).

#include "engine/qt/process/qt_arguments.h"

#include "engine/common/command_line_impl.h"
#include "engine/common/startup_options.h"
#include "engine/qt/process/startup_gate.h"

namespace cef_engine {

// Collects the arguments as strings, then points a C-style argv at them. Both live in one static
// object and so outlast the call. A second call clears them, and pointers taken from the first no
// longer hold.
QtArguments& QtArguments::Build(const CefMainArgs& args,
                                const CefSettings& settings,
                                const StartupOptions& options,
                                bool no_sandbox) {
  static QtArguments qt;
  qt.storage.clear();
  qt.storage.push_back(args.argc > 0 && args.argv[0] ? args.argv[0]
                                                     : "reelhaven");
  qt.storage.push_back("--webEngineArgs");
  for (int i = 1; i < args.argc; ++i) {
    if (!args.argv[i])
      continue;
    const std::string arg = args.argv[i];
    if (arg == "--")
      break;  // What follows is no switch.
    std::string name, value;
    // With command_line_args_disabled the command line adds no switches, but the settings and
    // options below still can.
    if (settings.command_line_args_disabled || !ParseSwitch(arg, &name, &value))
      continue;
    qt.storage.push_back(arg);
  }
  if (settings.remote_debugging_port > 0) {
    qt.storage.push_back("--remote-debugging-port=" +
                         std::to_string(settings.remote_debugging_port));
  }
  AppendChromiumSwitches(options, &qt.storage);
  if (no_sandbox)
    qt.storage.push_back("--no-sandbox");
  // Taken only once storage is complete, since a later push_back could move the strings.
  qt.pointers.clear();
  for (std::string& s : qt.storage)
    qt.pointers.push_back(s.data());
  qt.pointers.push_back(nullptr);
  // Leaves out the closing null: three strings give argc 3 and four pointers.
  qt.argc = static_cast<int>(qt.storage.size());
  return qt;
}

}  // namespace cef_engine
