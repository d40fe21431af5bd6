// Which window system the client's windows go to: the Qt platform the
// user named, else the session's own (Wayland in a Wayland session, X11
// in an X11 one), read from the environment the process was started in.
// Plain C++, no Qt.

#ifndef ENGINE_QT_CORE_WINDOW_SYSTEM_H_
#define ENGINE_QT_CORE_WINDOW_SYSTEM_H_

#include <string>

namespace cef_engine {

// The variables the choice reads; an unset variable is "", and an empty
// one counts as unset.
struct WindowSystemEnvironment {
  std::string qt_qpa_platform;    // QT_QPA_PLATFORM
  std::string wayland_display;    // WAYLAND_DISPLAY
  std::string display;            // DISPLAY
  std::string xdg_session_type;   // XDG_SESSION_TYPE
};

enum class WindowSystem {
  kX11,      // Qt's "xcb"
  kWayland,  // Qt's "wayland"
  kUsers,    // the user's own QT_QPA_PLATFORM, which Qt loads as named
  kNone,     // neither display is named
};

// The user's QT_QPA_PLATFORM wins ("xcb" and "wayland" among its names
// are read as those systems, so that their display is checked; anything
// else, a list of fallbacks too, is left to Qt). Otherwise, as Chromium
// chooses: Wayland when WAYLAND_DISPLAY is set and the session is a
// Wayland one (XDG_SESSION_TYPE=wayland) or no X display is named; X11
// when DISPLAY is set (an X11 session, or XWayland's display beside a
// session that does not say it is Wayland).
WindowSystem ChooseWindowSystem(const WindowSystemEnvironment& environment);

// The Qt platform plugin's name for `system` ("xcb", "wayland"); "" for
// the others.
const char* QtPlatformName(WindowSystem system);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_WINDOW_SYSTEM_H_
