// The engine's calls into the client's handlers, one function per
// callback, each the one place that callback is made from: a call reaches
// the client only while the browser lives and has a client with that
// handler, and otherwise answers as CEF's default handler would.
//
// The browser's own life span (OnAfterCreated, DoClose, OnBeforeClose) is
// the browser's to tell (browser_impl.cc), as it follows its own close.

#ifndef ENGINE_QT_BROWSER_CLIENT_CALLS_H_
#define ENGINE_QT_BROWSER_CLIENT_CALLS_H_

#include <cstdint>

#include "include/cef_download_handler.h"
#include "include/cef_frame.h"
#include "include/cef_life_span_handler.h"
#include "include/cef_permission_handler.h"
#include "include/cef_request.h"
#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

class CefBrowserImpl;

// UI thread only. A call may close the browser: callers that go on using
// it afterwards hold a CefRefPtr of their own.
namespace cef_engine::client_calls {

// CefLifeSpanHandler::OnBeforePopup for a new window `opener`'s page asks
// for; true when the client refuses it. Every popup is made with the
// opener's client and settings, whatever the client changes here.
bool OnBeforePopup(CefBrowserImpl* opener,
                   const CefString& target_url,
                   cef_window_open_disposition_t disposition,
                   bool user_gesture,
                   const CefPopupFeatures& features);

// CefLoadHandler::OnLoadError.
void OnLoadError(CefBrowserImpl* browser,
                 CefRefPtr<CefFrame> frame,
                 cef_errorcode_t error_code,
                 const CefString& error_text,
                 const CefString& failed_url);

// CefDisplayHandler::OnAddressChange and OnTitleChange.
void OnAddressChange(CefBrowserImpl* browser,
                     CefRefPtr<CefFrame> frame,
                     const CefString& url);
void OnTitleChange(CefBrowserImpl* browser, const CefString& title);

// CefRequestHandler::OnBeforeBrowse; true when the client cancels the
// navigation.
bool OnBeforeBrowse(CefBrowserImpl* browser,
                    CefRefPtr<CefFrame> frame,
                    CefRefPtr<CefRequest> request,
                    bool user_gesture,
                    bool is_redirect);

// CefResourceRequestHandler::OnProtocolExecution of the resource request
// handler the client's request handler gives for the navigation `request`
// of `initiator`; true when the client lets the link go to the desktop.
bool OnProtocolExecution(CefBrowserImpl* browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefRequest> request,
                         const CefString& initiator);

// CefDownloadHandler::OnBeforeDownload; false when the client has no
// download handler (or the browser has gone), and nobody was told.
bool OnBeforeDownload(CefBrowserImpl* browser,
                      CefRefPtr<CefDownloadItem> item,
                      const CefString& suggested_name,
                      CefRefPtr<CefBeforeDownloadCallback> callback);

// CefPermissionHandler::OnShowPermissionPrompt; true when the client
// handles the prompt (and answers `callback`, now or later).
bool OnShowPermissionPrompt(CefBrowserImpl* browser,
                            uint64_t prompt_id,
                            const CefString& requesting_origin,
                            uint32_t requested_permissions,
                            CefRefPtr<CefPermissionPromptCallback> callback);

}  // namespace cef_engine::client_calls

#endif  // ENGINE_QT_BROWSER_CLIENT_CALLS_H_
