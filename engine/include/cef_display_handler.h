// Display callbacks: addresses and titles.

#ifndef ENGINE_INCLUDE_CEF_DISPLAY_HANDLER_H_
#define ENGINE_INCLUDE_CEF_DISPLAY_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_frame.h"

// Called on the UI thread.
class CefDisplayHandler : public virtual CefBaseRefCounted {
 public:
  // When the address of the main frame changes: a new document, or a move
  // inside the same one (a fragment, the history API).
  virtual void OnAddressChange(CefRefPtr<CefBrowser> browser,
                               CefRefPtr<CefFrame> frame,
                               const CefString& url) {}

  // Every time the title shown for the page changes: the document's own
  // title, or "" for an untitled page (never its URL). Not repeated while
  // the title stays the same across loads.
  virtual void OnTitleChange(CefRefPtr<CefBrowser> browser,
                             const CefString& title) {}
};

#endif  // ENGINE_INCLUDE_CEF_DISPLAY_HANDLER_H_
