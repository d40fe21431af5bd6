// Whether the X display the process is to use can be opened, asked before
// Qt tries (Qt aborts the process when it cannot).

#ifndef ENGINE_QT_PROCESS_X11_DISPLAY_CHECK_H_
#define ENGINE_QT_PROCESS_X11_DISPLAY_CHECK_H_

#include <string>

namespace cef_engine {

class ContextQt;

// True when $DISPLAY names a display that accepts a connection. Otherwise
// false, with `problem` saying why in a few words for the user
// ("cannot open display \":99\"").
bool CanOpenX11Display(std::string* problem);

// From now on, an X connection that Xlib or Qt finds broken ends the
// process with exit code 1, instead of their exit(), whose teardown races
// Chromium's threads: first the engine's orderly shutdown, which stores
// the profile and needs no display, within a few seconds at most.
void HandleX11ConnectionLoss();

// The context whose orderly shutdown a lost display runs; null (before
// the context exists, and once it is gone) for none.
void ShutDownOnDisplayLoss(ContextQt* context);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_X11_DISPLAY_CHECK_H_
