// Which window command a key asks for: Chromium's accelerators on Linux
// for the keys an app window has (window_keys.h acts on them), and
// Chromium's zoom levels. QtCore only; unit-tested.

#ifndef ENGINE_QT_CORE_WINDOW_COMMANDS_H_
#define ENGINE_QT_CORE_WINDOW_COMMANDS_H_

#include <Qt>

namespace cef_engine {

enum class WindowCommand {
  kNone,
  kFullscreen,
  kReload,
  kReloadBypassingCache,
  kZoomIn,
  kZoomOut,
  kZoomReset,
  kBack,
  kForward,
  kClose,
  kQuit,
  kFind,
  kFindNext,
  kFindPrevious,
  kPrint,
  kPictureInPicture,
};

// The command of `key` (a Qt::Key) pressed with `modifiers`; kNone for
// any other key. Ctrl+Q quits beside Chromium's Ctrl+Shift+Q; Ctrl+Shift+]
// (Firefox's key for it, which Chromium leaves free) is picture-in-picture.
WindowCommand WindowCommandForKey(int key, Qt::KeyboardModifiers modifiers);

// Chromium's zoom levels (zoom::kPresetZoomFactors), 25 % to 500 %.
double MinimumZoomLevel();
double MaximumZoomLevel();
// The level after `factor` upwards (`direction` +1) or downwards (-1), or
// `factor` itself past either end.
double NextZoomLevel(double factor, int direction);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_WINDOW_COMMANDS_H_
