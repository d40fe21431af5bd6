// Chromium's sandbox: on, unless the settings turn it off or Chromium
// cannot run it here.

#ifndef ENGINE_QT_SANDBOX_QT_H_
#define ENGINE_QT_SANDBOX_QT_H_

#include <string>

namespace cef_engine {

// Whether Chromium's Linux sandbox can run in this process: not as root
// (Chromium refuses to start its sandbox then), and only where the kernel
// lets this user make a user namespace with its own PID and network
// namespaces, as Chromium's namespace sandbox does for its zygote (Qt
// WebEngine ships no setuid sandbox helper to fall back on). When it
// cannot, `why_not` says why in a few words.
bool ChromiumSandboxCanRun(std::string* why_not);

// Called before the QApplication is built. With `no_sandbox` set, turns the
// sandbox off. Otherwise leaves it on where it can run; where it cannot,
// writes one line to stderr saying so and turns it off, so that the
// browser process starts all the same.
void ApplySandboxSetting(bool no_sandbox);

}  // namespace cef_engine

#endif  // ENGINE_QT_SANDBOX_QT_H_
