/*
 * Parses argv into a program name, a map of switches and a list of plain arguments, and answers
 * lookups from those copies. The process-wide instance sits behind one function-local static,
 * which is either filled from argv at start-up or created empty on first request.
 */
#include "engine/common/command_line_impl.h"

namespace cef_engine {

// "--url=a=b" gives "url" and "a=b", as only the first "=" splits. On false, neither output is
// written.
bool ParseSwitch(const std::string& arg,
                 std::string* name,
                 std::string* value) {
  size_t prefix = 0;
  if (arg.compare(0, 2, "--") == 0)
    prefix = 2;
  else if (arg.compare(0, 1, "-") == 0)
    prefix = 1;
  if (prefix == 0 || arg.size() == prefix)
    return false;
  const size_t eq = arg.find('=', prefix);
  if (eq == std::string::npos) {
    *name = arg.substr(prefix);
    value->clear();
  } else {
    *name = arg.substr(prefix, eq - prefix);
    *value = arg.substr(eq + 1);
  }
  return true;
}

namespace {
// Returns a reference to the pointer itself, so callers can replace the shared object as well as
// read it.
CefRefPtr<CefCommandLineImpl>& GlobalCommandLine() {
  static CefRefPtr<CefCommandLineImpl> global;
  return global;
}
}  // namespace

// Parses into a new object and then swaps the pointer, so references handed out earlier keep their
// old contents.
void InitGlobalCommandLine(int argc, const char* const* argv) {
  CefRefPtr<CefCommandLineImpl> line = new CefCommandLineImpl();
  line->InitFromArgv(argc, argv);
  GlobalCommandLine() = line;
}

// Works on a temporary object and leaves the global command line alone.
std::string ProcessType(int argc, const char* const* argv) {
  CefRefPtr<CefCommandLineImpl> line = new CefCommandLineImpl();
  line->InitFromArgv(argc, argv);
  return line->GetSwitchValue("type").ToString();
}

}  // namespace cef_engine

void CefCommandLineImpl::InitFromArgv(int argc, const char* const* argv) {
  program_.clear();
  switches_.clear();
  arguments_.clear();
  if (argc <= 0 || !argv)
    return;
  program_ = argv[0] ? argv[0] : "";
  bool parse_switches = true;
  // "app --a=1 x --a=2 -- --b" gives the switch a=2 (the last one wins) and the arguments "x" and
  // "--b"; the bare "--" itself is dropped.
  for (int i = 1; i < argc; ++i) {
    if (!argv[i])
      continue;
    std::string arg = argv[i];
    if (parse_switches && arg == "--") {
      parse_switches = false;
      continue;
    }
    std::string name, value;
    if (parse_switches && cef_engine::ParseSwitch(arg, &name, &value))
      switches_[name] = value;
    else
      arguments_.push_back(arg);
  }
}

CefString CefCommandLineImpl::GetProgram() {
  return program_;
}

bool CefCommandLineImpl::HasSwitches() {
  return !switches_.empty();
}

bool CefCommandLineImpl::HasSwitch(const CefString& name) {
  return switches_.count(name.ToString()) != 0;
}

// Empty both for an absent switch and for one without a value; HasSwitch tells the two apart.
CefString CefCommandLineImpl::GetSwitchValue(const CefString& name) {
  auto it = switches_.find(name.ToString());
  return it == switches_.end() ? CefString() : CefString(it->second);
}

bool CefCommandLineImpl::HasArguments() {
  return !arguments_.empty();
}

void CefCommandLineImpl::GetArguments(ArgumentList& arguments) {
  arguments.clear();
  for (const auto& arg : arguments_)
    arguments.emplace_back(arg);
}

CefRefPtr<CefCommandLine> CefCommandLine::CreateCommandLine() {
  return new CefCommandLineImpl();
}

CefRefPtr<CefCommandLine> CefCommandLine::GetGlobalCommandLine() {
  CefRefPtr<CefCommandLineImpl>& global = cef_engine::GlobalCommandLine();
  if (!global)
    global = new CefCommandLineImpl();
  return global;
}
