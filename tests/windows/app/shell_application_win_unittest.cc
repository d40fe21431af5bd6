// The native window parameters of app/shell_application_win.cc, as the
// first browser is created with them, and the window Win32 makes of them.

#include "app/shell_application.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "engine/common/command_line_impl.h"
#include "engine/fake/fake_engine.h"
#include "tests/windows/test_window.h"

namespace {

// Visible, framed, resizable, with system menu and minimize and maximize
// boxes, clipping its children and siblings.
constexpr DWORD kStyle = 0x16CF0000;
static_assert(kStyle == (WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN |
                         WS_CLIPSIBLINGS | WS_VISIBLE));

class ShellApplicationWinTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeEngine::Get().Reset();
    const char* argv[] = {"reelhaven.exe"};
    cef_engine::InitGlobalCommandLine(1, argv);
  }
  void TearDown() override { FakeEngine::Get().Reset(); }

  // What the application creates its first browser with.
  static CefWindowInfo FirstBrowserWindowInfo() {
    CefRefPtr<ShellApplication> app = new ShellApplication();
    app->OnContextInitialized();
    const auto& calls = FakeEngine::Get().create_browser_calls();
    EXPECT_EQ(1u, calls.size());
    return calls.empty() ? CefWindowInfo() : calls[0].window_info;
  }
};

TEST_F(ShellApplicationWinTest,
       ParametersDescribeAVisibleFramedTopLevelWindow) {
  const CefWindowInfo info = FirstBrowserWindowInfo();

  EXPECT_EQ(kStyle, info.style);
  EXPECT_EQ(0u, info.ex_style);
  EXPECT_EQ(CW_USEDEFAULT, info.x);
  EXPECT_EQ(CW_USEDEFAULT, info.y);
  EXPECT_EQ(CW_USEDEFAULT, info.width);
  EXPECT_EQ(CW_USEDEFAULT, info.height);
  EXPECT_EQ(nullptr, info.parent_window);
  EXPECT_EQ(nullptr, info.menu);
  EXPECT_EQ(u"Reelhaven", info.window_name);
  // A windowed browser in a window of the engine's making.
  EXPECT_EQ(0, info.windowless_rendering_enabled);
  EXPECT_EQ(nullptr, info.window);
}

TEST_F(ShellApplicationWinTest, WindowMadeFromThemReadsBack) {
  const TestWindow window(FirstBrowserWindowInfo());
  ASSERT_NE(nullptr, window.handle()) << GetLastError();
  const HWND handle = window.handle();

  EXPECT_EQ(kStyle, static_cast<DWORD>(GetWindowLongPtrW(handle, GWL_STYLE)));
  EXPECT_TRUE(IsWindowVisible(handle));
  EXPECT_EQ(u"Reelhaven", window.Text());

  // Top level: no parent, no owner, a child of the desktop, no menu.
  EXPECT_EQ(nullptr, GetParent(handle));
  EXPECT_EQ(nullptr, GetWindow(handle, GW_OWNER));
  EXPECT_EQ(GetDesktopWindow(), GetAncestor(handle, GA_PARENT));
  EXPECT_EQ(nullptr, GetMenu(handle));

  // Placed and sized by the system: a real size, on the screen, not the
  // CW_USEDEFAULT value taken literally.
  RECT rect;
  ASSERT_TRUE(GetWindowRect(handle, &rect));
  const RECT screen = {GetSystemMetrics(SM_XVIRTUALSCREEN),
                       GetSystemMetrics(SM_YVIRTUALSCREEN),
                       GetSystemMetrics(SM_XVIRTUALSCREEN) +
                           GetSystemMetrics(SM_CXVIRTUALSCREEN),
                       GetSystemMetrics(SM_YVIRTUALSCREEN) +
                           GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  RECT on_screen;
  EXPECT_TRUE(IntersectRect(&on_screen, &rect, &screen))
      << "window at " << rect.left << "," << rect.top << " to " << rect.right
      << "," << rect.bottom;
  EXPECT_GT(rect.right - rect.left, 100);
  EXPECT_GT(rect.bottom - rect.top, 100);
}

}  // namespace
