#include "client/shell_client.h"

#include "client/error_page.h"
#include "include/cef_app.h"
#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

ShellClient::ShellClient(bool views_mode) : views_mode_(views_mode) {}

// Browsers still listed (the engine went away without closing them) are
// released with the list.
ShellClient::~ShellClient() = default;

CefRefPtr<CefDisplayHandler> ShellClient::GetDisplayHandler() {
  return this;
}

CefRefPtr<CefDownloadHandler> ShellClient::GetDownloadHandler() {
  return this;
}

CefRefPtr<CefLifeSpanHandler> ShellClient::GetLifeSpanHandler() {
  return this;
}

CefRefPtr<CefLoadHandler> ShellClient::GetLoadHandler() {
  return this;
}

void ShellClient::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                const CefString& title) {
  // The mode alone decides the path: a views-mode browser outside a browser
  // view gets no title, and native mode never looks for a view.
  if (views_mode_) {
    CefRefPtr<CefBrowserView> browser_view =
        CefBrowserView::GetForBrowser(browser);
    if (!browser_view)
      return;
    CefRefPtr<CefWindow> window = browser_view->GetWindow();
    if (!window)
      return;
    window->SetTitle(title);
  } else {
    SetNativeWindowTitle(browser, title);
  }
}

void ShellClient::OnAfterCreated(CefRefPtr<CefBrowser> browser) {
  if (main_browser_id_ == 0 && !main_browser_closed_)
    main_browser_id_ = browser->GetIdentifier();
  open_browsers_.push_back(browser);
}

CefRefPtr<CefBrowser> ShellClient::GetBrowserToActivate() {
  if (open_browsers_.empty())
    return nullptr;
  // Oldest first: while the main browser is open it is at the front.
  if (!main_browser_closed_ &&
      open_browsers_.front()->GetIdentifier() == main_browser_id_)
    return open_browsers_.front();
  return open_browsers_.back();
}

bool ShellClient::DoClose(CefRefPtr<CefBrowser> browser) {
  // Let the engine close the window; OnBeforeClose follows.
  return false;
}

void ShellClient::OnBeforeClose(CefRefPtr<CefBrowser> browser) {
  for (auto it = open_browsers_.begin(); it != open_browsers_.end(); ++it) {
    if ((*it)->IsSame(browser)) {
      if ((*it)->GetIdentifier() == main_browser_id_)
        main_browser_closed_ = true;
      // The browser is dead after this callback: drop our reference now so
      // that nothing can reach it through the list.
      open_browsers_.erase(it);
      break;
    }
  }
  // Tested after every close, so a close reported for an unlisted browser
  // when the list is already empty asks to quit again.
  if (open_browsers_.empty())
    CefQuitMessageLoop();
}

void ShellClient::OnLoadError(CefRefPtr<CefBrowser> browser,
                              CefRefPtr<CefFrame> frame,
                              ErrorCode error_code,
                              const CefString& error_text,
                              const CefString& failed_url) {
  // An aborted load (the user stopped it, or it became a download) leaves
  // the frame as it was.
  if (error_code == ERR_ABORTED)
    return;
  const std::string page = BuildErrorPage(
      failed_url.ToString(), error_text.ToString(), error_code);
  // The very URL received, so the page shows under the address that failed.
  frame->LoadString(CefString(page), failed_url);
}

void ShellClient::OnBeforeDownload(
    CefRefPtr<CefBrowser> browser,
    CefRefPtr<CefDownloadItem> download_item,
    const CefString& suggested_name,
    CefRefPtr<CefBeforeDownloadCallback> callback) {
  // The user picks the place (or cancels) in the save dialog.
  callback->Continue(suggested_name, true);
}
