// Sub-process dispatch: which processes of this executable are Chromium's
// helpers, handed to Qt WebEngine's process main, and which are the
// executable started by hand with a helper's switch, ended at once.

#ifndef ENGINE_QT_HELPER_PROCESS_H_
#define ENGINE_QT_HELPER_PROCESS_H_

namespace cef_engine {

// Returns -1 when the process is the browser (no "--type=" switch, or an
// empty one). Otherwise runs the helper Chromium started to its end and
// returns its exit code, or, when no browser started it, prints one line
// to stderr and returns 1 at once. `argv` must outlive the call.
int RunHelperProcess(int argc, char** argv);

}  // namespace cef_engine

#endif  // ENGINE_QT_HELPER_PROCESS_H_
