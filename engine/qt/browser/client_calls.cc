// The engine's calls into the client's handlers (client_calls.h).

#include "engine/qt/browser/client_calls.h"

#include "engine/qt/browser/browser_impl.h"
#include "include/cef_client.h"
#include "include/cef_display_handler.h"
#include "include/cef_load_handler.h"
#include "include/cef_request_handler.h"
#include "include/cef_resource_request_handler.h"

namespace cef_engine::client_calls {

namespace {

// The client of `browser` while the browser lives; null once it has
// closed (or for none).
CefRefPtr<CefClient> LiveClient(CefBrowserImpl* browser) {
  // The browser's closed flag is set only after OnBeforeClose returns, so calls made from inside
  // that callback still find the client here.
  if (!browser || browser->IsClosed())
    return nullptr;
  // Can be null for an open browser too, as one can be created without a client; that is why each
  // function tests the result before asking for a handler.
  return browser->client();
}

}  // namespace

bool OnBeforePopup(CefBrowserImpl* opener,
                   const CefString& target_url,
                   cef_window_open_disposition_t disposition,
                   bool user_gesture,
                   const CefPopupFeatures& features) {
  // The local reference matters as much as the null test: if the handler closes the browser,
  // Destroy drops the browser's own reference to the client while this call is still running.
  CefRefPtr<CefClient> client = LiveClient(opener);
  CefRefPtr<CefLifeSpanHandler> handler =
      client ? client->GetLifeSpanHandler() : nullptr;
  if (!handler)
    return false;
  // OnBeforePopup takes these by reference. They are locals that end with this call, so only the
  // returned bool gets back to the caller.
  CefWindowInfo window_info;
  CefRefPtr<CefClient> popup_client = client;
  CefBrowserSettings settings;
  CefRefPtr<CefDictionaryValue> extra_info;
  bool no_javascript_access = false;
  // Destroy takes the browser off the context's list, so a handler that closes the opener could
  // release the last reference to it. This one keeps the object valid until the handler returns.
  CefRefPtr<CefBrowser> keep(opener);
  return handler->OnBeforePopup(keep, opener->GetMainFrame(), target_url,
                                CefString(), disposition, user_gesture,
                                features, window_info, popup_client, settings,
                                extra_info, &no_javascript_access);
}

void OnLoadError(CefBrowserImpl* browser,
                 CefRefPtr<CefFrame> frame,
                 cef_errorcode_t error_code,
                 const CefString& error_text,
                 const CefString& failed_url) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  // The handler is asked for afresh on every call and held for the length of the block, so a
  // client may hand out a different one, or none, from one error to the next.
  if (CefRefPtr<CefLoadHandler> handler =
          client ? client->GetLoadHandler() : nullptr) {
    handler->OnLoadError(browser, frame, error_code, error_text, failed_url);
  }
}

void OnAddressChange(CefBrowserImpl* browser,
                     CefRefPtr<CefFrame> frame,
                     const CefString& url) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  if (CefRefPtr<CefDisplayHandler> handler =
          client ? client->GetDisplayHandler() : nullptr) {
    handler->OnAddressChange(browser, frame, url);
  }
}

void OnTitleChange(CefBrowserImpl* browser, const CefString& title) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  if (CefRefPtr<CefDisplayHandler> handler =
          client ? client->GetDisplayHandler() : nullptr) {
    handler->OnTitleChange(browser, title);
  }
}

bool OnBeforeBrowse(CefBrowserImpl* browser,
                    CefRefPtr<CefFrame> frame,
                    CefRefPtr<CefRequest> request,
                    bool user_gesture,
                    bool is_redirect) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  CefRefPtr<CefRequestHandler> handler =
      client ? client->GetRequestHandler() : nullptr;
  // Without a handler the && stops at false, so the navigation goes ahead just as if the client
  // had allowed it.
  return handler && handler->OnBeforeBrowse(browser, frame, request,
                                            user_gesture, is_redirect);
}

bool OnProtocolExecution(CefBrowserImpl* browser,
                         CefRefPtr<CefFrame> frame,
                         CefRefPtr<CefRequest> request,
                         const CefString& initiator) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  CefRefPtr<CefRequestHandler> handler =
      client ? client->GetRequestHandler() : nullptr;
  if (!handler)
    return false;
  // One reference spans both client calls below, since the first may already close the browser
  // that the second is given.
  CefRefPtr<CefBrowser> keep(browser);
  bool disable_default_handling = false;
  // The two literals mark the request as a navigation (true) and not a download (false).
  CefRefPtr<CefResourceRequestHandler> resource_handler =
      handler->GetResourceRequestHandler(keep, frame, request, true, false,
                                         initiator, disable_default_handling);
  // Refusal is the starting point: with no resource handler, or with one that leaves the flag
  // alone, the answer stays false.
  bool allow = false;
  if (resource_handler)
    resource_handler->OnProtocolExecution(keep, frame, request, allow);
  return allow;
}

bool OnBeforeDownload(CefBrowserImpl* browser,
                      CefRefPtr<CefDownloadItem> item,
                      const CefString& suggested_name,
                      CefRefPtr<CefBeforeDownloadCallback> callback) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  CefRefPtr<CefDownloadHandler> handler =
      client ? client->GetDownloadHandler() : nullptr;
  if (!handler)
    return false;
  handler->OnBeforeDownload(browser, item, suggested_name, callback);
  // True says only that the handler was told, not that the download was accepted; the client's
  // decision comes through the callback.
  return true;
}

bool OnShowPermissionPrompt(CefBrowserImpl* browser,
                            uint64_t prompt_id,
                            const CefString& requesting_origin,
                            uint32_t requested_permissions,
                            CefRefPtr<CefPermissionPromptCallback> callback) {
  CefRefPtr<CefClient> client = LiveClient(browser);
  CefRefPtr<CefPermissionHandler> handler =
      client ? client->GetPermissionHandler() : nullptr;
  // False covers both a missing handler and one that declines the prompt, so the caller cannot
  // tell the two apart.
  return handler &&
         handler->OnShowPermissionPrompt(browser, prompt_id, requesting_origin,
                                         requested_permissions, callback);
}

}  // namespace cef_engine::client_calls
