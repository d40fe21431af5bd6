// The window system of the process, settled before the QApplication: the
// one core/window_system.h chooses from the environment is given to Qt,
// and its display is checked first (Qt aborts the process when its
// platform cannot connect).

#ifndef ENGINE_QT_PROCESS_WINDOW_SYSTEM_GATE_H_
#define ENGINE_QT_PROCESS_WINDOW_SYSTEM_GATE_H_

#include <string>

namespace cef_engine {

// Chooses the window system, puts QT_QPA_PLATFORM on it unless the user
// set it, and checks that its display accepts a connection. False, with
// `problem` saying why in a few words for the user, when it does not
// ("cannot open Wayland display \"wayland-1\" (...)") or when the
// environment names no display at all.
bool SelectWindowSystem(std::string* problem);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_WINDOW_SYSTEM_GATE_H_
