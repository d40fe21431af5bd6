// The process command line, parsed with Chromium's switch syntax.

#ifndef ENGINE_INCLUDE_CEF_COMMAND_LINE_H_
#define ENGINE_INCLUDE_CEF_COMMAND_LINE_H_

#include <vector>

#include "include/cef_base.h"

// Switches are "--name" or "--name=value" (also with a single "-"); the
// last occurrence of a switch wins. Everything after a lone "--" is an
// argument, never a switch. Values are the bytes given, read as UTF-8.
class CefCommandLine : public virtual CefBaseRefCounted {
 public:
  typedef std::vector<CefString> ArgumentList;

  // A new, empty command line.
  static CefRefPtr<CefCommandLine> CreateCommandLine();
  // The command line the process was started with, once the engine has
  // seen it (CefExecuteProcess or CefInitialize); empty before that.
  static CefRefPtr<CefCommandLine> GetGlobalCommandLine();

  virtual void InitFromArgv(int argc, const char* const* argv) = 0;
  virtual CefString GetProgram() = 0;
  virtual bool HasSwitches() = 0;
  virtual bool HasSwitch(const CefString& name) = 0;
  // Empty when the switch is absent or has no value.
  virtual CefString GetSwitchValue(const CefString& name) = 0;
  virtual bool HasArguments() = 0;
  virtual void GetArguments(ArgumentList& arguments) = 0;
};

#endif  // ENGINE_INCLUDE_CEF_COMMAND_LINE_H_
