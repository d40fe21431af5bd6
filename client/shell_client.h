// The one client of the process: it serves every browser, popups included.

#ifndef CLIENT_SHELL_CLIENT_H_
#define CLIENT_SHELL_CLIENT_H_

#include <list>

#include "include/cef_client.h"

// Keeps the list of open browsers and ends the message loop once the last
// one has closed; sends downloads to the save dialog; puts page titles on
// windows; shows the error page for failed loads.
//
// Every method is called on the main (UI) thread; nothing here locks.
// The engine keeps the object alive through the browsers it serves.
class ShellClient : public CefClient,
                    public CefDisplayHandler,
                    public CefLifeSpanHandler,
                    public CefLoadHandler,
                    public CefDownloadHandler {
 public:
  explicit ShellClient(bool views_mode);
  ~ShellClient();

  // CefClient methods:
  CefRefPtr<CefDisplayHandler> GetDisplayHandler() override;
  CefRefPtr<CefDownloadHandler> GetDownloadHandler() override;
  CefRefPtr<CefLifeSpanHandler> GetLifeSpanHandler() override;
  CefRefPtr<CefLoadHandler> GetLoadHandler() override;

  // CefDisplayHandler methods:
  void OnTitleChange(CefRefPtr<CefBrowser> browser,
                     const CefString& title) override;

  // CefLifeSpanHandler methods:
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

  // The browser whose window the user should be brought back to: the
  // main one (the first browser this client served) while it is open,
  // otherwise the most recently opened one still open; null when none is.
  CefRefPtr<CefBrowser> GetBrowserToActivate();

 private:
  // Puts `title` on the native top-level window of `browser`. One body per
  // platform (shell_client_linux.cc, shell_client_win.cc).
  void SetNativeWindowTitle(CefRefPtr<CefBrowser> browser,
                            const CefString& title);

  // True when browsers live in Views windows; fixed at construction.
  const bool views_mode_;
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
