// The argument vector the QApplication is built with: Qt's own options
// and the Chromium switches Qt WebEngine hands on.

#ifndef ENGINE_QT_PROCESS_QT_ARGUMENTS_H_
#define ENGINE_QT_PROCESS_QT_ARGUMENTS_H_

#include <string>
#include <vector>

#include "include/internal/cef_types_wrappers.h"

namespace cef_engine {

struct StartupOptions;

// One per process: QApplication keeps pointers into it for the life of
// the application. UI thread only.
struct QtArguments {
  // Qt takes Chromium switches only after "--webEngineArgs", and acts
  // itself on its own options (-style, -qwindowtitle, ...) anywhere
  // before. So Qt gets the program name, the marker, every switch of the
  // process's command line as it was given, and then the switches that
  // carry the start-up options (settings.h), which win where the two name
  // the same switch. Returns the process's vector, built anew.
  static QtArguments& Build(const CefMainArgs& args,
                            const CefSettings& settings,
                            const StartupOptions& options,
                            bool no_sandbox);

  std::vector<std::string> storage;
  std::vector<char*> pointers;  // Into `storage`, then a null.
  int argc = 0;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_QT_ARGUMENTS_H_
