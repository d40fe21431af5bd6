// Native window captions on Linux (X11), and the desktop's browser.

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <string>
#include <thread>

#include "client/shell_client.h"

extern char** environ;

// The X11 equivalent of SetWindowTextW: _NET_WM_NAME (UTF-8, what desktops
// show) and the legacy WM_NAME, on exactly the window the host reports.
// UTF-8 is X11's own encoding of the caption; the conversion from UTF-16 is
// exact, surrogate pairs included.
void ShellClient::SetNativeWindowTitle(CefRefPtr<CefBrowser> browser,
                                       const CefString& title) {
  const cef_window_handle_t handle = browser->GetHost()->GetWindowHandle();
  Display* display = reinterpret_cast<Display*>(cef_get_xdisplay());
  if (!display || handle == kNullWindowHandle)
    return;
  const Window window = static_cast<Window>(handle);
  const std::string utf8 = title.ToString();

  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()),
                  static_cast<int>(utf8.size()));

  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty property;
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle,
                                  &property) >= Success) {
    XSetWMName(display, window, &property);
    XFree(property.value);
  }
  XFlush(display);
}

// xdg-open, found on PATH, gets the URL as its one argument: no shell reads
// it. xdg-open may run the browser in the foreground and so live as long as
// it; a thread of its own waits for it, so that it never lingers as a
// zombie and the UI never waits.
bool ShellClient::OpenInDesktopBrowser(const std::string& url) {
  if (url.empty() || url[0] == '-')
    return false;
  char program[] = "xdg-open";
  std::string argument = url;
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
    return false;
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}
