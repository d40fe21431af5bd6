#include "client/shell_client.h"

#include <utility>

#include "client/error_page.h"
#include "include/cef_app.h"
#include "include/cef_parser.h"
#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

ShellClient::ShellClient(bool views_mode, NavigationPolicy policy)
    : views_mode_(views_mode), policy_(std::move(policy)) {}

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

CefRefPtr<CefPermissionHandler> ShellClient::GetPermissionHandler() {
  return this;
}

bool ShellClient::OnShowPermissionPrompt(
    CefRefPtr<CefBrowser> browser,
    uint64_t prompt_id,
    const CefString& requesting_origin,
    uint32_t requested_permissions,
    CefRefPtr<CefPermissionPromptCallback> callback) {
  if (requested_permissions != CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK ||
      !callback)
    return false;
  callback->Continue(policy_.IsTrusted(requesting_origin.ToString())
                         ? CEF_PERMISSION_RESULT_ACCEPT
                         : CEF_PERMISSION_RESULT_DENY);
  return true;
}

CefRefPtr<CefRequestHandler> ShellClient::GetRequestHandler() {
  return this;
}

bool ShellClient::OnBeforePopup(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefFrame> frame,
                                const CefString& target_url,
                                const CefString& target_frame_name,
                                WindowOpenDisposition target_disposition,
                                bool user_gesture,
                                const CefPopupFeatures& popupFeatures,
                                CefWindowInfo& windowInfo,
                                CefRefPtr<CefClient>& client,
                                CefBrowserSettings& settings,
                                CefRefPtr<CefDictionaryValue>& extra_info,
                                bool* no_javascript_access) {
  const std::string url = target_url.ToString();
  switch (policy_.ForPopup(url, user_gesture)) {
    case NavigationPolicy::Verdict::kLoad:
      return false;
    case NavigationPolicy::Verdict::kOpenOutside:
      OpenInDesktopBrowser(url);
      return true;
    case NavigationPolicy::Verdict::kCancel:
      return true;
  }
  return true;
}

bool ShellClient::OnBeforeBrowse(CefRefPtr<CefBrowser> browser,
                                 CefRefPtr<CefFrame> frame,
                                 CefRefPtr<CefRequest> request,
                                 bool user_gesture,
                                 bool is_redirect) {
  // Frames inside a page load from any site, as in any browser.
  if (!frame || !frame->IsMain() || !request)
    return false;
  const std::string url = request->GetURL().ToString();
  // Every window that is not a popup is one the application opened on an
  // address the user named (a start's --url) or its built-in one: the
  // site of its first load is trusted, in the engine's canonical form (an
  // international host comes back in its ASCII form).
  if (!browser->IsPopup() &&
      (request->GetTransitionType() & TT_SOURCE_MASK) == TT_EXPLICIT &&
      started_.insert(browser->GetIdentifier()).second)
    policy_.AddServiceSite(url);
  switch (policy_.ForNavigation(url, request->GetTransitionType(), user_gesture,
                                is_redirect)) {
    case NavigationPolicy::Verdict::kLoad:
      return false;
    case NavigationPolicy::Verdict::kOpenOutside:
      OpenInDesktopBrowser(url);
      CloseIfNeverLoaded(browser);
      return true;
    case NavigationPolicy::Verdict::kCancel:
      CloseIfNeverLoaded(browser);
      return true;
  }
  return true;
}

CefRefPtr<CefResourceRequestHandler> ShellClient::GetResourceRequestHandler(
    CefRefPtr<CefBrowser> browser,
    CefRefPtr<CefFrame> frame,
    CefRefPtr<CefRequest> request,
    bool is_navigation,
    bool is_download,
    const CefString& request_initiator,
    bool& disable_default_handling) {
  return this;
}

void ShellClient::OnProtocolExecution(CefRefPtr<CefBrowser> browser,
                                      CefRefPtr<CefFrame> frame,
                                      CefRefPtr<CefRequest> request,
                                      bool& allow_os_execution) {
  // Only a scheme Chromium does not load itself comes here, as CEF asks
  // about an unknown protocol; the web's own schemes, local files, script,
  // inline data and Chromium's own pages never do. The user still says yes
  // to each origin and scheme before the link leaves.
  CefURLParts parts;
  allow_os_execution =
      request && CefParseURL(request->GetURL(), parts) && !parts.scheme.empty();
}

void ShellClient::CloseIfNeverLoaded(CefRefPtr<CefBrowser> browser) {
  if (!browser || !browser->IsPopup())
    return;
  CefRefPtr<CefFrame> main = browser->GetMainFrame();
  const std::string shown = main ? main->GetURL().ToString() : std::string();
  if (shown.empty() || shown == "about:blank")
    browser->GetHost()->CloseBrowser(true);
}

void ShellClient::OnAddressChange(CefRefPtr<CefBrowser> browser,
                                  CefRefPtr<CefFrame> frame,
                                  const CefString& url) {
  CefString caption;
  if (browser && frame && frame->IsMain() &&
      captions_.OnAddressChange(browser->GetIdentifier(), url, &caption))
    SetCaption(browser, caption);
}

void ShellClient::OnTitleChange(CefRefPtr<CefBrowser> browser,
                                const CefString& title) {
  if (!browser)
    return;
  // An untitled page is captioned with its address, as Chromium's tab is.
  CefString url;
  if (title.empty()) {
    if (CefRefPtr<CefFrame> frame = browser->GetMainFrame())
      url = frame->GetURL();
  }
  SetCaption(browser,
             captions_.OnTitleChange(browser->GetIdentifier(), title, url));
}

void ShellClient::SetCaption(CefRefPtr<CefBrowser> browser,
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
  captions_.Forget(browser->GetIdentifier());
  started_.erase(browser->GetIdentifier());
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
  const std::string page =
      BuildErrorPage(failed_url.ToString(), error_text.ToString(), error_code);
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
