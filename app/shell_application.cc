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

CefRefPtr<CefBrowserProcessHandler> ShellApplication::GetBrowserProcessHandler() {
  return this;
}

void ShellApplication::OnContextInitialized() {
  CefRefPtr<CefCommandLine> command_line =
      CefCommandLine::GetGlobalCommandLine();
  // Only the presence of the switch counts; a value is ignored.
  const bool views_mode = command_line->HasSwitch("use-views");

  // Absent or empty: the built-in start page. Anything else is used as
  // given; the engine makes of it what a browser's address bar would.
  std::string url = command_line->GetSwitchValue("url").ToString();
  if (url.empty())
    url = BuiltInStartUrl();

  // The service's site, the site the user named and those the build adds
  // stay in the client.
  NavigationPolicy policy;
  policy.AddTrustedSite(BuiltInStartUrl());
  policy.AddTrustedSite(url);
  policy.AddTrustedSites(kTrustedSites);

  // Holds the one client of the process until the first browser has it;
  // the engine keeps it alive from then on.
  CefRefPtr<ShellClient> client(new ShellClient(views_mode, policy));
  CefBrowserSettings browser_settings;

  bool created = false;
  if (views_mode) {
    CefRefPtr<CefBrowserView> browser_view = CefBrowserView::CreateBrowserView(
        client, CefString(url), browser_settings, nullptr, nullptr, nullptr);
    // The window keeps itself and its delegate alive; the delegate holds
    // the view from here on.
    if (browser_view) {
      created = CefWindow::CreateTopLevelWindow(
                    new ShellWindowDelegate(browser_view)) != nullptr;
    }
  } else {
    CefWindowInfo window_info;
    InitNativeWindowInfo(window_info);
    created = CefBrowserHost::CreateBrowser(window_info, client, CefString(url),
                                            browser_settings, nullptr, nullptr);
  }

  // With no first browser nothing could ever close the last one, and the
  // process would run on with no window: end it, saying why.
  if (!created) {
    std::fprintf(stderr, "reelhaven: cannot create the browser window\n");
    EndRun(1);
  }
}
