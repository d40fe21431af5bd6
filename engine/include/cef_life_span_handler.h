// Life-span callbacks: creation and the close sequence.

#ifndef ENGINE_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
#define ENGINE_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"
#include "include/cef_values.h"

class CefClient;

// Called on the UI thread. OnBeforePopup comes before a page's new window
// exists. Then, in this order per browser: OnAfterCreated once;
// DoClose when a close has passed the page's beforeunload; OnBeforeClose
// once, after which the browser is dead (its calls are safe no-ops) and must
// not be kept.
class CefLifeSpanHandler : public virtual CefBaseRefCounted {
 public:
  typedef cef_window_open_disposition_t WindowOpenDisposition;

  // A page of `browser` asks for a new window on `target_url` (empty for
  // the initial blank document); `user_gesture` tells whether it follows
  // the user's click or key press. Return true to refuse it: no window is
  // made. The other arguments are CEF's; this engine makes every popup
  // with its opener's client and settings, whatever is changed here.
  virtual bool OnBeforePopup(CefRefPtr<CefBrowser> browser,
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
    return false;
  }
  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) {}
  // Answer false to let the engine close the hosting window itself.
  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { return false; }
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) {}
};

#endif  // ENGINE_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
