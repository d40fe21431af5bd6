/*
 * Runs ChooseWindowSystem over a table of environments and compares each answer with the expected
 * one. A platform the user has set decides alone, whatever the displays and session say. With none
 * set, a single display decides, and the session type matters when both displays are there: only
 * "wayland" then picks Wayland.
 */
#include "engine/qt/core/window_system.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(WindowSystemTest, UsersPlatformWinsElseTheSessionsOwn) {
  using W = WindowSystem;
  struct Case {
    WindowSystemEnvironment environment;  // platform, wayland, x11, session
    WindowSystem chosen;
  } const kCases[] = {
      {{"", "wayland-1", ":0", "wayland"}, W::kWayland},
      {{"", "wayland-1", "", ""}, W::kWayland},
      {{"", "wayland-1", ":0", "x11"}, W::kX11},
      {{"", "wayland-1", ":0", ""}, W::kX11},
      {{"", "", ":0", "wayland"}, W::kX11},
      {{"", "", ":0", ""}, W::kX11},
      {{"", "", "", "wayland"}, W::kNone},
      {{"", "", "", ""}, W::kNone},
      {{"xcb", "wayland-1", ":0", "wayland"}, W::kX11},
      {{"wayland", "", ":0", "x11"}, W::kWayland},
      {{"wayland-egl", "", "", ""}, W::kWayland},
      {{"offscreen", "", "", ""}, W::kUsers},
      {{"wayland;xcb", "wayland-1", ":0", ""}, W::kUsers},
  };
  for (const Case& c : kCases) {
    const WindowSystemEnvironment& e = c.environment;
    // EXPECT_EQ lets the loop go on after a mismatch, so the streamed values are what tells the
    // failing row.
    EXPECT_EQ(ChooseWindowSystem(e), c.chosen)
        << "QT_QPA_PLATFORM=" << e.qt_qpa_platform
        << " WAYLAND_DISPLAY=" << e.wayland_display
        << " DISPLAY=" << e.display
        << " XDG_SESSION_TYPE=" << e.xdg_session_type;
  }
}

}  // namespace
}  // namespace cef_engine
