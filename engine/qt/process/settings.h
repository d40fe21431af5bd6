// Carries the start-up options to where Qt WebEngine takes them: the
// checks and environment that must precede the QApplication, and the
// switches Chromium gets after Qt's "--webEngineArgs" marker.

#ifndef ENGINE_QT_PROCESS_SETTINGS_H_
#define ENGINE_QT_PROCESS_SETTINGS_H_

#include <string>
#include <vector>

namespace cef_engine {

struct StartupOptions;

// Called before the QApplication is built. Writes each of the options'
// problems to stderr, checks the display and claims the cache folder, and
// sets what Qt reads from the environment (the scale factor). False when
// the browser process cannot start; the reason is then on stderr, as one
// line.
bool PrepareStartup(StartupOptions* options);

// Appends the Chromium switches that carry `options` (locale, logging) to
// Qt's argument list, after what the command line already forwards, and
// switches off what Blink would offer pages that Qt WebEngine cannot do
// (picture-in-picture), merged with the forwarded switches.
void AppendChromiumSwitches(const StartupOptions& options,
                            std::vector<std::string>* arguments);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_SETTINGS_H_
