// The window system of the process, settled before Qt's
// (window_system_gate.h).

#include "engine/qt/process/window_system_gate.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>
#include <QtGlobal>

#include "engine/qt/core/window_system.h"
#include "engine/qt/process/x11_display_check.h"

namespace cef_engine {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// Whether the compositor's socket accepts a connection, found as
// libwayland-client finds it: WAYLAND_DISPLAY (default "wayland-0") in
// XDG_RUNTIME_DIR, or an absolute path. A compositor that started the
// process hands it a connected socket in WAYLAND_SOCKET instead, which is
// Qt's to take.
bool CanOpenWaylandDisplay(std::string* problem) {
  if (!Variable("WAYLAND_SOCKET").empty())
    return true;
  std::string name = Variable("WAYLAND_DISPLAY");
  if (name.empty())
    name = "wayland-0";
  std::string path = name;
  if (name[0] != '/') {
    const std::string runtime = Variable("XDG_RUNTIME_DIR");
    if (runtime.empty()) {
      *problem = "cannot open Wayland display \"" + name +
                 "\": XDG_RUNTIME_DIR is not set";
      return false;
    }
    path = runtime + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) {
    *problem = "cannot open Wayland display \"" + name + "\": name too long";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  // Never waits: a compositor too busy to take the connection at once
  // (EAGAIN) is there all the same.
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address),
                sizeof(address)) != 0 &&
        errno != EAGAIN) {
      error = errno;
    }
    close(fd);
  }
  if (error) {
    *problem = "cannot open Wayland display \"" + name + "\" (" +
               std::strerror(error) + ")";
    return false;
  }
  return true;
}

// Whether Qt's Wayland platform plugin is installed (Debian's qt6-wayland,
// a package of its own), where Qt looks for it: QT_PLUGIN_PATH's folders,
// then its own. Without it Qt would abort the process.
bool HasWaylandPlugin() {
  QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH")
                            .split(QLatin1Char(':'), Qt::SkipEmptyParts);
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
  for (const QString& folder : folders) {
    const QDir platforms(folder + QLatin1String("/platforms"));
    if (!platforms.entryList({QStringLiteral("libqwayland-*.so")}, QDir::Files)
             .isEmpty()) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool SelectWindowSystem(std::string* problem) {
  WindowSystemEnvironment environment;
  environment.qt_qpa_platform = Variable("QT_QPA_PLATFORM");
  environment.wayland_display = Variable("WAYLAND_DISPLAY");
  environment.display = Variable("DISPLAY");
  environment.xdg_session_type = Variable("XDG_SESSION_TYPE");
  WindowSystem system = ChooseWindowSystem(environment);
  // The session's Wayland without Qt's plugin for it: its X11 display
  // (XWayland) where there is one.
  if (system == WindowSystem::kWayland && environment.qt_qpa_platform.empty() &&
      !HasWaylandPlugin()) {
    if (environment.display.empty()) {
      *problem =
          "cannot open a display: Qt's Wayland platform plugin is not "
          "installed (qt6-wayland) and DISPLAY is not set";
      return false;
    }
    system = WindowSystem::kX11;
  }
  switch (system) {
    case WindowSystem::kNone:
      *problem =
          "cannot open a display: neither WAYLAND_DISPLAY nor DISPLAY is set";
      return false;
    case WindowSystem::kUsers:
      return true;
    case WindowSystem::kX11:
      if (!CanOpenX11Display(problem))
        return false;
      break;
    case WindowSystem::kWayland:
      if (!CanOpenWaylandDisplay(problem))
        return false;
      break;
  }
  // The user's own name stays as written ("wayland-egl"); the session's
  // choice is written down for Qt, which would otherwise try xcb first.
  if (environment.qt_qpa_platform.empty())
    qputenv("QT_QPA_PLATFORM", QByteArray(QtPlatformName(system)));
  return true;
}

}  // namespace cef_engine
