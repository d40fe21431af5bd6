// The one client of the process: it serves every browser, popups included.

#ifndef CLIENT_SHELL_CLIENT_H_
#define CLIENT_SHELL_CLIENT_H_

#include <list>
#include <set>

#include "client/navigation_policy.h"
#include "client/page_caption.h"
#include "include/cef_client.h"

// Keeps the list of open browsers and ends the message loop once the last
// one has closed; sends downloads to the save dialog; puts page titles on
// windows; shows the error page for failed loads; keeps the windows on the
// trusted sites and hands the rest of the web to the desktop's browser
// (navigation_policy.h).
//
// Every method is called on the main (UI) thread; nothing here locks.
// The engine keeps the object alive through the browsers it serves.
class ShellClient : public CefClient,
                    public CefDisplayHandler,
                    public CefLifeSpanHandler,
                    public CefLoadHandler,
                    public CefDownloadHandler,
                    public CefPermissionHandler,
                    public CefRequestHandler,
                    public CefResourceRequestHandler {
 public:
  explicit ShellClient(bool views_mode,
                       NavigationPolicy policy = NavigationPolicy());
  ~ShellClient();

  // CefClient methods:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override;
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;
  CefRefPtr<CefPermissionHandler> GetPermissionHandler() override;
  CefRefPtr<CefRequestHandler> GetRequestHandler() override;

  // CefDisplayHandler methods:
  void OnAddressChange(CefRefPtr<CefBrowser> browser,
                       CefRefPtr<CefFrame> frame,
                       const CefString& url) override;
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override;

  // CefLifeSpanHandler methods:
  bool OnBeforePopup(CefRefPtr<CefBrowser> browser,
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
                     bool* no_javascript_access) override;
  void OnAfterCreated(CefRefPtr<CefBrowser> browser) override;
  bool DoClose(CefRefPtr<CefBrowser> browser) override;
  void OnBeforeClose(CefRefPtr<CefBrowser> browser) override;

  // CefLoadHandler methods:
  void OnLoadError(CefRefPtr<CefBrowser> browser,
                   CefRefPtr<CefFrame> frame,
                   ErrorCode error_code,
                   const CefString& error_text,
                   const CefString& failed_url) override;

  // CefDownloadHandler methods:
  void OnBeforeDownload(CefRefPtr<CefBrowser> browser,
                        CefRefPtr<CefDownloadItem> download_item,
                        const CefString& suggested_name,
                        CefRefPtr<CefBeforeDownloadCallback> callback) override;

  // CefPermissionHandler methods:
  // A screen wake lock (keeping the screen on for a film) is granted to
  // the trusted sites and refused to others; other kinds are left to the
  // engine.
  bool OnShowPermissionPrompt(
      CefRefPtr<CefBrowser> browser,
      uint64_t prompt_id,
      const CefString& requesting_origin,
      uint32_t requested_permissions,
      CefRefPtr<CefPermissionPromptCallback> callback) override;

  // The browser whose window the user should be brought back to: the
  // main one (the first browser this client served) while it is open,
  // otherwise the most recently opened one still open; null when none is.
  CefRefPtr<CefBrowser> GetBrowserToActivate();

  // CefRequestHandler methods:
  bool OnBeforeBrowse(CefRefPtr<CefBrowser> browser,
                      CefRefPtr<CefFrame> frame,
                      CefRefPtr<CefRequest> request,
                      bool user_gesture,
                      bool is_redirect) override;
  CefRefPtr<CefResourceRequestHandler> GetResourceRequestHandler(
      CefRefPtr<CefBrowser> browser,
      CefRefPtr<CefFrame> frame,
      CefRefPtr<CefRequest> request,
      bool is_navigation,
      bool is_download,
      const CefString& request_initiator,
      bool& disable_default_handling) override;

  // CefResourceRequestHandler methods:
  void OnProtocolExecution(CefRefPtr<CefBrowser> browser,
                           CefRefPtr<CefFrame> frame,
                           CefRefPtr<CefRequest> request,
                           bool& allow_os_execution) override;

 private:
  // Hands an http/https `url` to the desktop's default browser, without a
  // shell, the URL as one argument. Returns whether the launch started. One
  // body per platform (shell_client_linux.cc, shell_client_win.cc).
  static bool OpenInDesktopBrowser(const std::string& url);

  // A popup still on its initial blank document shows nothing of its own:
  // when its first navigation does not load here, it closes.
  static void CloseIfNeverLoaded(CefRefPtr<CefBrowser> browser);

  // Puts `caption` on the window of `browser`, as the mode has it.
  void SetCaption(CefRefPtr<CefBrowser> browser, const CefString& caption);

  // Puts `title` on the native top-level window of `browser`. One body per
  // platform (shell_client_linux.cc, shell_client_win.cc).
  void SetNativeWindowTitle(CefRefPtr<CefBrowser> browser,
                            const CefString& title);

  // True when browsers live in Views windows; fixed at construction.
  const bool views_mode_;
  NavigationPolicy policy_;
  // What each browser's window is captioned with.
  PageCaption captions_;
  // Identifiers of the windows (popups aside) whose first load, the
  // address the client was told to open, has been seen and its site
  // trusted (OnBeforeBrowse); each leaves with OnBeforeClose.
  std::set<int> started_;
  // Browsers between OnAfterCreated and OnBeforeClose, oldest first, each
  // held by one reference.
  std::list<CefRefPtr<CefBrowser>> open_browsers_;
  // Identifier of the first browser this client served; 0 before it.
  int main_browser_id_ = 0;
  // True once that browser has closed.
  bool main_browser_closed_ = false;

  IMPLEMENT_REFCOUNTING(ShellClient);
  DISALLOW_COPY_AND_ASSIGN(ShellClient);
};

#endif  // CLIENT_SHELL_CLIENT_H_
