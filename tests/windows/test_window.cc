/*
 * Makes real Win32 windows out of CefWindowInfo values and reads their captions back. The
 * constructor registers the shared window class before creating the window, and the destructor
 * destroys whatever was created.
 */
#include "tests/windows/test_window.h"

namespace {

const wchar_t kClassName[] = L"ReelhavenTestWindow";

// Registers the class once per process; later calls find it registered.
void RegisterTestWindowClass() {
  // The static's initializer runs once, even with several threads. Its result is not checked here:
  // if registration fails, CreateWindowExW finds no class and the handle stays null.
  static const bool registered = [] {
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = DefWindowProcW;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = kClassName;
    return RegisterClassExW(&window_class) != 0;
  }();
  (void)registered;
}

}  // namespace

TestWindow::TestWindow(const CefWindowInfo& info) {
  RegisterTestWindowClass();
  // wchar_t is 16 bits on Windows, so copying unit by unit keeps surrogates as they are.
  const std::wstring name(info.window_name.begin(), info.window_name.end());
  handle_ = CreateWindowExW(info.ex_style, kClassName, name.c_str(), info.style,
                            info.x, info.y, info.width, info.height,
                            info.parent_window, info.menu,
                            GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
  if (handle_)
    DestroyWindow(handle_);
}

std::u16string TestWindow::Text() const {
  const int length = GetWindowTextLengthW(handle_);
  // One unit more for the terminator, which GetWindowTextW writes but does not count: "First"
  // needs 6 units, returns 5 and is cut to 5.
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(handle_, buffer.data(), length + 1);
  buffer.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return std::u16string(buffer.begin(), buffer.end());
}

CefWindowInfo TestWindow::PlainInfo(const std::u16string& caption) {
  CefWindowInfo info;
  info.style = WS_OVERLAPPEDWINDOW;
  info.x = CW_USEDEFAULT;
  info.y = CW_USEDEFAULT;
  info.width = CW_USEDEFAULT;
  info.height = CW_USEDEFAULT;
  info.window_name = caption;
  return info;
}
