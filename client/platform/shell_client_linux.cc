// Native window captions on Linux (X11, else through the engine), and the
// desktop's browser.

#include <errno.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "client/shell_client.h"
#include "include/cef_window_system.h"
#include "x11/x11_window.h"

extern char** environ;

// The caption goes on exactly the window the host reports, through the
// one X11 caption writer (x11/x11_window.h); UTF-8 is X11's own encoding
// of it, and the conversion from UTF-16 is exact, surrogate pairs included.
// A window that is no X11 window (Wayland) has no X calls: the engine
// takes the caption to it.
void ShellClient::SetNativeWindowTitle(CefRefPtr<CefBrowser> browser,
                                       const CefString& title) {
  const cef_window_handle_t handle = browser->GetHost()->GetWindowHandle();
  if (handle == kNullWindowHandle)
    return;
  XDisplay* display = cef_get_xdisplay();
  if (!display) {
    cef_set_window_title(handle, title);
    return;
  }
  x11_window::SetCaption(display, static_cast<unsigned long>(handle),
                         title.ToString());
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
