#include "app/shell_application.h"

#include <windows.h>

// A visible overlapped popup window at CW_USEDEFAULT position and size.
void ShellApplication::InitNativeWindowInfo(CefWindowInfo& window_info) {
  window_info = CefWindowInfo();
  window_info.style =
      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | WS_VISIBLE;
  window_info.x = CW_USEDEFAULT;
  window_info.y = CW_USEDEFAULT;
  window_info.width = CW_USEDEFAULT;
  window_info.height = CW_USEDEFAULT;
  window_info.parent_window = nullptr;
  window_info.window_name = u"Reelhaven";
}

// Restores a minimised window and brings it to the foreground; Windows
// lets a process do that while the user's own start of another one has
// just handed it the turn.
void ShellApplication::ActivateNativeWindow(CefRefPtr<CefBrowser> browser) {
  HWND window = browser->GetHost()->GetWindowHandle();
  if (!window)
    return;
  if (IsIconic(window))
    ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}
