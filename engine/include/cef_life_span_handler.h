// Life-span callbacks: creation and the close sequence.

#ifndef ENGINE_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
#define ENGINE_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"

// Called on the UI thread, in this order per browser: OnAfterCreated once;
// DoClose when a close has passed the page's beforeunload; OnBeforeClose
// once, after which the browser is dead (its calls are safe no-ops) and must
// not be kept.
class CefLifeSpanHandler : public virtual CefBaseRefCounted {
 public:
  virtual void OnAfterCreated(CefRefPtr<CefBrowser> browser) {}
  // Answer false to let the engine close the hosting window itself.
  virtual bool DoClose(CefRefPtr<CefBrowser> browser) { return false; }
  virtual void OnBeforeClose(CefRefPtr<CefBrowser> browser) {}
};

#endif  // ENGINE_INCLUDE_CEF_LIFE_SPAN_HANDLER_H_
