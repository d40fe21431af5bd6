// The start-up gate: what must pass before the QApplication is built (the
// options' problems, the display, the profile folder's lock, or a hand-over
// to the client that holds it), and the switches that carry the options to
// Chromium after Qt's "--webEngineArgs" marker.

#ifndef ENGINE_QT_PROCESS_STARTUP_GATE_H_
#define ENGINE_QT_PROCESS_STARTUP_GATE_H_

#include <string>
#include <vector>

#include "include/internal/cef_types.h"

namespace cef_engine {

struct StartupOptions;

// Called before the QApplication is built. Writes each of the options'
// problems to stderr, checks the display and claims the cache folder, and
// sets what Qt reads from the environment (the scale factor). False when
// the browser process cannot start; the reason is then on stderr, as one
// line, and `exit_code` holds the cef_resultcode_t to end with. A cache
// folder held by another client gets this start's command line handed to
// that client instead (`args`, the process's arguments)
// (CEF_RESULT_CODE_NORMAL_EXIT_PROCESS_NOTIFIED, and nothing on stderr), when
// it answers.
bool PrepareStartup(StartupOptions* options,
                    const CefMainArgs& args,
                    int* exit_code);

// Appends the Chromium switches that carry `options` (locale, logging) to
// Qt's argument list, after what the command line already forwards, and
// switches off what Blink would offer pages that Qt WebEngine cannot do
// (picture-in-picture), merged with the forwarded switches.
void AppendChromiumSwitches(const StartupOptions& options,
                            std::vector<std::string>* arguments);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_STARTUP_GATE_H_
