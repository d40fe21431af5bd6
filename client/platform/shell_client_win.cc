// Native window captions on Windows, and the desktop's browser.

// <windows.h> first: <shellapi.h> builds on it.
#include <windows.h>

#include <shellapi.h>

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

// The shell's "open" verb on the URL: the user's default browser. The URL
// is the file argument, never part of a command line.
bool ShellClient::OpenInDesktopBrowser(const std::string& url) {
  if (url.empty())
    return false;
  CefString wide(url);
  const std::wstring target = wide.ToWString();
  const HINSTANCE result = ShellExecuteW(nullptr, L"open", target.c_str(),
                                         nullptr, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}
