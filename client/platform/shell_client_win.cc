// Native window captions on Windows.

#include <windows.h>

#include <string>

#include "client/shell_client.h"

// The title goes to the window unit for unit as UTF-16; the window is
// exactly the one the host reports.
void ShellClient::SetNativeWindowTitle(CefRefPtr<CefBrowser> browser,
                                       const CefString& title) {
  const HWND window = browser->GetHost()->GetWindowHandle();
  const std::wstring text = title.ToWString();
  SetWindowTextW(window, text.c_str());
}
