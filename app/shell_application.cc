#include "app/shell_application.h"

#include <cstdio>
#include <string>

#include "app/service_config.h"
#include "client/shell_client.h"
#include "include/cef_browser.h"
#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"
#include "views/shell_window_delegate.h"

std::string ShellApplication::BuiltInStartUrl() {
  return std::string("http://") + kServiceHost + "/?cefapp=true";
}

void ShellApplication::EndRun(int exit_code) {
  exit_code_ = exit_code;
  CefQuitMessageLoop();
}

CefRefPtr<CefBrowserProcessHandler>
ShellApplication::GetBrowserProcessHandler() {
  return this;
}

void ShellApplication::OnContextInitialized() {
  CefRefPtr<CefCommandLine> command_line =
      CefCommandLine::GetGlobalCommandLine();
  // Only the presence of the switch counts; a value is ignored.
  views_mode_ = command_line->HasSwitch("use-views");

  // Absent or empty: the built-in start page. Anything else is used as
  // given; the engine makes of it what a browser's address bar would.
  std::string url = command_line->GetSwitchValue("url").ToString();
  if (url.empty())
    url = BuiltInStartUrl();

  // The service's site and those the build adds stay in the client; so
  // does the site of each address a window is opened on (the client
  // trusts it at the window's first load, in the engine's form).
  NavigationPolicy policy;
  policy.AddServiceSite(BuiltInStartUrl());
  policy.AddTrustedSites(kTrustedSites);

  // The one client of the process, kept here for the windows a later start
  // asks for; the engine keeps it alive through its browsers too.
  client_ = new ShellClient(views_mode_, policy);

  // With no first browser nothing could ever close the last one, and the
  // process would run on with no window: end it, saying why.
  if (!CreateClientWindow(url)) {
    std::fprintf(stderr, "reelhaven: cannot create the browser window\n");
    EndRun(1);
  }
}

bool ShellApplication::OnAlreadyRunningAppRelaunch(
    CefRefPtr<CefCommandLine> command_line,
    const CefString& current_directory) {
  if (!client_ || !command_line)
    return false;
  // The window this process shows is the one the user gets, whatever mode
  // the second start asked for: only its address counts.
  const std::string url = command_line->GetSwitchValue("url").ToString();
  if (!url.empty()) {
    // Named by the user on a command line, like the first start's address,
    // and trusted as that is.
    if (!CreateClientWindow(url))
      std::fprintf(stderr, "reelhaven: cannot create the browser window\n");
    return true;
  }
  // None open means the last one is closing and the process ends; there is
  // nothing to bring back.
  if (CefRefPtr<CefBrowser> browser = client_->GetBrowserToActivate())
    ActivateNativeWindow(browser);
  return true;
}

bool ShellApplication::CreateClientWindow(const std::string& url) {
  CefBrowserSettings browser_settings;
  if (views_mode_) {
    CefRefPtr<CefBrowserView> browser_view = CefBrowserView::CreateBrowserView(
        client_, CefString(url), browser_settings, nullptr, nullptr, nullptr);
    // The window keeps itself and its delegate alive; the delegate holds
    // the view from here on.
    if (!browser_view)
      return false;
    return CefWindow::CreateTopLevelWindow(
               new ShellWindowDelegate(browser_view)) != nullptr;
  }
  CefWindowInfo window_info;
  InitNativeWindowInfo(window_info);
  return CefBrowserHost::CreateBrowser(window_info, client_, CefString(url),
                                       browser_settings, nullptr, nullptr);
}
