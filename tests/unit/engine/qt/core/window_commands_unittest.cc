#include "engine/qt/core/window_commands.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(WindowCommandsTest, KeysOfChromiumsAppWindow) {
  constexpr Qt::KeyboardModifiers kNone;
  const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
  const Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers kAlt = Qt::AltModifier;
  const Qt::KeyboardModifiers kCtrlShift = kCtrl | kShift;
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    WindowCommand command;
  };
  const Case cases[] = {
      {"F11", Qt::Key_F11, kNone, WindowCommand::kFullscreen},
      {"F5", Qt::Key_F5, kNone, WindowCommand::kReload},
      {"Ctrl+R", Qt::Key_R, kCtrl, WindowCommand::kReload},
      {"Shift+F5", Qt::Key_F5, kShift, WindowCommand::kReloadBypassingCache},
      {"Ctrl+F5", Qt::Key_F5, kCtrl, WindowCommand::kReloadBypassingCache},
      {"Ctrl+Shift+R", Qt::Key_R, kCtrlShift,
       WindowCommand::kReloadBypassingCache},
      // Ctrl+plus: Shift+equals on a US layout, or the keypad's plus.
      {"Ctrl+plus", Qt::Key_Plus, kCtrlShift, WindowCommand::kZoomIn},
      {"Ctrl+keypad plus", Qt::Key_Plus, kCtrl | Qt::KeypadModifier,
       WindowCommand::kZoomIn},
      {"Ctrl+equals", Qt::Key_Equal, kCtrl, WindowCommand::kZoomIn},
      {"Ctrl+minus", Qt::Key_Minus, kCtrl, WindowCommand::kZoomOut},
      {"Ctrl+0", Qt::Key_0, kCtrl, WindowCommand::kZoomReset},
      {"Alt+Left", Qt::Key_Left, kAlt, WindowCommand::kBack},
      {"Alt+Right", Qt::Key_Right, kAlt, WindowCommand::kForward},
      {"Back key", Qt::Key_Back, kNone, WindowCommand::kBack},
      {"Ctrl+W", Qt::Key_W, kCtrl, WindowCommand::kClose},
      {"Ctrl+F4", Qt::Key_F4, kCtrl, WindowCommand::kClose},
      {"Ctrl+Q", Qt::Key_Q, kCtrl, WindowCommand::kQuit},
      {"Ctrl+Shift+Q", Qt::Key_Q, kCtrlShift, WindowCommand::kQuit},
      {"Ctrl+F", Qt::Key_F, kCtrl, WindowCommand::kFind},
      {"F3", Qt::Key_F3, kNone, WindowCommand::kFindNext},
      {"Shift+F3", Qt::Key_F3, kShift, WindowCommand::kFindPrevious},
      {"Ctrl+G", Qt::Key_G, kCtrl, WindowCommand::kFindNext},
      {"Ctrl+Shift+G", Qt::Key_G, kCtrlShift, WindowCommand::kFindPrevious},
      {"Ctrl+P", Qt::Key_P, kCtrl, WindowCommand::kPrint},
      {"Ctrl+Shift+]", Qt::Key_BraceRight, kCtrlShift,
       WindowCommand::kPictureInPicture},
      {"Ctrl+Shift+] as a bracket", Qt::Key_BracketRight, kCtrlShift,
       WindowCommand::kPictureInPicture},
      // Near misses are the page's alone.
      {"R", Qt::Key_R, kNone, WindowCommand::kNone},
      {"Alt+R", Qt::Key_R, kAlt, WindowCommand::kNone},
      {"Left", Qt::Key_Left, kNone, WindowCommand::kNone},
      {"Ctrl+Left", Qt::Key_Left, kCtrl, WindowCommand::kNone},
      {"Ctrl+Alt+W", Qt::Key_W, kCtrl | kAlt, WindowCommand::kNone},
      {"Shift+F11", Qt::Key_F11, kShift, WindowCommand::kNone},
      {"Ctrl+]", Qt::Key_BracketRight, kCtrl, WindowCommand::kNone},
      {"Escape", Qt::Key_Escape, kNone, WindowCommand::kNone},
      {"Control alone", Qt::Key_Control, kCtrl, WindowCommand::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.command, WindowCommandForKey(c.key, c.modifiers));
  }
}

TEST(WindowCommandsTest, ZoomStepsThroughChromiumsLevels) {
  struct Case {
    double from;
    int direction;
    double to;
  };
  const Case cases[] = {
      {1.0, +1, 1.1},
      {1.1, +1, 1.25},
      {1.25, -1, 1.1},
      {1.0, -1, 0.9},
      {0.5, -1, 1.0 / 3.0},
      // Between levels (a Ctrl+wheel's 10 % steps): the next one each way.
      {1.2, +1, 1.25},
      {1.2, -1, 1.1},
      // A value read back from the page, off by the float's rounding.
      {1.2000000476837158, +1, 1.25},
      {1.1000000238418579, +1, 1.25},
      // The ends stay.
      {5.0, +1, 5.0},
      {0.25, -1, 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " by " << c.direction);
    EXPECT_DOUBLE_EQ(c.to, NextZoomLevel(c.from, c.direction));
  }
  EXPECT_DOUBLE_EQ(0.25, MinimumZoomLevel());
  EXPECT_DOUBLE_EQ(5.0, MaximumZoomLevel());
}

}  // namespace
}  // namespace cef_engine
