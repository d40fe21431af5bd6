// Chromium's sandbox: on, unless the settings turn it off or Chromium
// cannot run it here.

#ifndef ENGINE_QT_PROCESS_SANDBOX_H_
#define ENGINE_QT_PROCESS_SANDBOX_H_

#include <string>

namespace cef_engine {

// Whether Chromium's Linux sandbox can run in this process: not as root
// (Chromium refuses to start its sandbox then), and only where the kernel
// lets this user make a user namespace with its own PID and network
// namespaces, as Chromium's namespace sandbox does for its zygote (Qt
// WebEngine ships no setuid sandbox helper to fall back on). When it
// cannot, `why_not` says why in a few words.
bool ChromiumSandboxCanRun(std::string* why_not);

// Whether Chromium runs without its sandbox: with `no_sandbox` set, or where
// the sandbox cannot run; then this writes one line to stderr saying so, and
// the browser process starts all the same. The caller hands Chromium
// "--no-sandbox" when this answers true (a switch, not Qt's environment
// variable, which would add a line of Qt's own).
bool ChromiumRunsWithoutSandbox(bool no_sandbox);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_SANDBOX_H_
