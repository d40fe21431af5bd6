// Window commands of keys, and zoom levels (window_commands.h).

#include "engine/qt/core/window_commands.h"

#include <iterator>

namespace cef_engine {

namespace {

constexpr double kZoomLevels[] = {0.25, 1.0 / 3.0, 0.5, 2.0 / 3.0, 0.75,
                                  0.8,  0.9,       1.0, 1.1,       1.25,
                                  1.5,  1.75,      2.0, 2.5,       3.0,
                                  4.0,  5.0};
// Levels closer than this are the same (a zoom read back from the page
// carries the float's rounding).
constexpr double kEpsilon = 0.001;

}  // namespace

WindowCommand WindowCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers mods =
      modifiers & (Qt::ControlModifier | Qt::ShiftModifier |
                         Qt::AltModifier | Qt::MetaModifier);
  constexpr Qt::KeyboardModifiers kNone;
  constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
  constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;
  const Qt::KeyboardModifiers kCtrlShift = kCtrl | kShift;
  switch (key) {
    case Qt::Key_F11:
      return mods == kNone ? WindowCommand::kFullscreen : WindowCommand::kNone;
    case Qt::Key_F5:
      if (mods == kNone)
        return WindowCommand::kReload;
      if (mods == kShift || mods == kCtrl)
        return WindowCommand::kReloadBypassingCache;
      return WindowCommand::kNone;
    case Qt::Key_R:
      if (mods == kCtrl)
        return WindowCommand::kReload;
      if (mods == kCtrlShift)
        return WindowCommand::kReloadBypassingCache;
      return WindowCommand::kNone;
    case Qt::Key_Refresh:
      return mods == kNone ? WindowCommand::kReload : WindowCommand::kNone;
    // Ctrl+plus is Ctrl+Shift+equals on most layouts, and Ctrl with the
    // keypad's plus; either way with or without Shift.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      return (mods == kCtrl || mods == kCtrlShift) ? WindowCommand::kZoomIn
                                                   : WindowCommand::kNone;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
      return (mods == kCtrl || mods == kCtrlShift) ? WindowCommand::kZoomOut
                                                   : WindowCommand::kNone;
    case Qt::Key_0:
      return mods == kCtrl ? WindowCommand::kZoomReset : WindowCommand::kNone;
    case Qt::Key_Left:
      return mods == kAlt ? WindowCommand::kBack : WindowCommand::kNone;
    case Qt::Key_Right:
      return mods == kAlt ? WindowCommand::kForward : WindowCommand::kNone;
    case Qt::Key_Back:
      return mods == kNone ? WindowCommand::kBack : WindowCommand::kNone;
    case Qt::Key_Forward:
      return mods == kNone ? WindowCommand::kForward : WindowCommand::kNone;
    case Qt::Key_W:
    case Qt::Key_F4:
      return mods == kCtrl ? WindowCommand::kClose : WindowCommand::kNone;
    case Qt::Key_Q:
      return (mods == kCtrl || mods == kCtrlShift) ? WindowCommand::kQuit
                                                   : WindowCommand::kNone;
    case Qt::Key_F:
      return mods == kCtrl ? WindowCommand::kFind : WindowCommand::kNone;
    case Qt::Key_G:
      if (mods == kCtrl)
        return WindowCommand::kFindNext;
      return mods == kCtrlShift ? WindowCommand::kFindPrevious : WindowCommand::kNone;
    case Qt::Key_F3:
      if (mods == kNone)
        return WindowCommand::kFindNext;
      return mods == kShift ? WindowCommand::kFindPrevious : WindowCommand::kNone;
    case Qt::Key_P:
      return mods == kCtrl ? WindowCommand::kPrint : WindowCommand::kNone;
    default:
      return WindowCommand::kNone;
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
