// The window system the client's windows go to (window_system.h).

#include "engine/qt/core/window_system.h"

namespace cef_engine {

WindowSystem ChooseWindowSystem(const WindowSystemEnvironment& environment) {
  const std::string& named = environment.qt_qpa_platform;
  // A list ("wayland;xcb") is Qt's to try in order.
  if (named.find(';') != std::string::npos)
    return WindowSystem::kUsers;
  if (named == "xcb")
    return WindowSystem::kX11;
  // "wayland-egl" and the like are the same plugin on other EGL
  // integrations.
  if (named == "wayland" || named.rfind("wayland-", 0) == 0)
    return WindowSystem::kWayland;
  if (!named.empty())
    return WindowSystem::kUsers;
  const bool wayland = !environment.wayland_display.empty();
  const bool x11 = !environment.display.empty();
  if (wayland && (!x11 || environment.xdg_session_type == "wayland"))
    return WindowSystem::kWayland;
  if (x11)
    return WindowSystem::kX11;
  return WindowSystem::kNone;
}

const char* QtPlatformName(WindowSystem system) {
  switch (system) {
    case WindowSystem::kX11:
      return "xcb";
    case WindowSystem::kWayland:
      return "wayland";
    case WindowSystem::kUsers:
    case WindowSystem::kNone:
      break;
  }
  return "";
}

}  // namespace cef_engine
