// Download callbacks.

#ifndef ENGINE_INCLUDE_CEF_DOWNLOAD_HANDLER_H_
#define ENGINE_INCLUDE_CEF_DOWNLOAD_HANDLER_H_

#include "include/cef_base.h"
#include "include/cef_browser.h"
#include "include/cef_download_item.h"

// Decides where a download goes. Continue may be called while
// OnBeforeDownload runs or at any time after it; only the first call
// counts. A download whose callback is released without a call of Continue
// is cancelled.
class CefBeforeDownloadCallback : public virtual CefBaseRefCounted {
 public:
  // `download_path` is a full path or a name relative to the default
  // download folder. With `show_dialog` the user confirms or changes it in
  // a save dialog first; cancelling the dialog cancels the download.
  virtual void Continue(const CefString& download_path, bool show_dialog) = 0;
};

// Called on the UI thread.
class CefDownloadHandler : public virtual CefBaseRefCounted {
 public:
  // Before a download starts. `suggested_name` is one safe file name: no
  // path separators, control or bidi-format characters, or leading dots.
  virtual void OnBeforeDownload(
      CefRefPtr<CefBrowser> browser,
      CefRefPtr<CefDownloadItem> download_item,
      const CefString& suggested_name,
      CefRefPtr<CefBeforeDownloadCallback> callback) = 0;
};

#endif  // ENGINE_INCLUDE_CEF_DOWNLOAD_HANDLER_H_
