// Window commands of keys, and zoom levels (window_commands.h).

#include "engine/qt/core/window_commands.h"

#include <iterator>

namespace cef_engine {

namespace {

constexpr double kZoomLevels[] = {0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75, 0.8,
                                  0.9,  1.0,       1.1, 1.25,      1.5,  1.75,
                                  2.0,  2.5,       3.0, 4.0,       5.0};
// Levels closer than this are the same (a zoom read back from the page
// carries the float's rounding).
constexpr double kEpsilon = 0.001;

}  // namespace

WindowCommand WindowCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  using Command = WindowCommand;
  // The keypad's modifier is no modifier here: its plus zooms as the
  // main plus does.
  const Qt::KeyboardModifiers mods =
      modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier |
                   Qt::MetaModifier);
  const bool none = mods == Qt::NoModifier;
  const bool ctrl = mods == Qt::ControlModifier;
  const bool shift = mods == Qt::ShiftModifier;
  const bool alt = mods == Qt::AltModifier;
  const bool ctrl_shift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
  switch (key) {
    case Qt::Key_F11:
      return none ? Command::kFullscreen : Command::kNone;
    case Qt::Key_F5:
      if (none)
        return Command::kReload;
      return (shift || ctrl) ? Command::kReloadBypassingCache : Command::kNone;
    case Qt::Key_R:
      if (ctrl)
        return Command::kReload;
      return ctrl_shift ? Command::kReloadBypassingCache : Command::kNone;
    case Qt::Key_Refresh:
      return none ? Command::kReload : Command::kNone;
    // Ctrl+plus is Ctrl+Shift+equals on most layouts, and Ctrl with the
    // keypad's plus; either way with or without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return (ctrl || ctrl_shift) ? Command::kZoomIn : Command::kNone;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return (ctrl || ctrl_shift) ? Command::kZoomOut : Command::kNone;
    case Qt::Key_0:
      return ctrl ? Command::kZoomReset : Command::kNone;
    case Qt::Key_Left:
      return alt ? Command::kBack : Command::kNone;
    case Qt::Key_Right:
      return alt ? Command::kForward : Command::kNone;
    case Qt::Key_Back:
      return none ? Command::kBack : Command::kNone;
    case Qt::Key_Forward:
      return none ? Command::kForward : Command::kNone;
    case Qt::Key_W:
    case Qt::Key_F4:
      return ctrl ? Command::kClose : Command::kNone;
    case Qt::Key_Q:
      return (ctrl || ctrl_shift) ? Command::kQuit : Command::kNone;
    case Qt::Key_F:
      return ctrl ? Command::kFind : Command::kNone;
    case Qt::Key_G:
      if (ctrl)
        return Command::kFindNext;
      return ctrl_shift ? Command::kFindPrevious : Command::kNone;
    case Qt::Key_F3:
      if (none)
        return Command::kFindNext;
      return shift ? Command::kFindPrevious : Command::kNone;
    case Qt::Key_P:
      return ctrl ? Command::kPrint : Command::kNone;
    // Shift makes the bracket a brace on most layouts.
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
      return ctrl_shift ? Command::kPictureInPicture : Command::kNone;
    default:
      return Command::kNone;
  }
}

double MinimumZoomLevel() {
  return kZoomLevels[0];
}

double MaximumZoomLevel() {
  return std::end(kZoomLevels)[-1];
}

double NextZoomLevel(double factor, int direction) {
  if (direction > 0) {
    for (double level : kZoomLevels) {
      if (level > factor + kEpsilon)
        return level;
    }
  } else if (direction < 0) {
    for (auto it = std::rbegin(kZoomLevels); it != std::rend(kZoomLevels);
         ++it) {
      if (*it < factor - kEpsilon)
        return *it;
    }
  }
  return factor;
}

}  // namespace cef_engine
