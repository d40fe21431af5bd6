// A download as the engine sees it when it is requested.

#ifndef ENGINE_INCLUDE_CEF_DOWNLOAD_ITEM_H_
#define ENGINE_INCLUDE_CEF_DOWNLOAD_ITEM_H_

#include <cstdint>

#include "include/cef_base.h"

// Valid only during the callback that receives it; afterwards IsValid()
// answers false and every getter returns an empty value.
class CefDownloadItem : public virtual CefBaseRefCounted {
 public:
  virtual bool IsValid() = 0;
  virtual uint32_t GetId() = 0;
  virtual CefString GetURL() = 0;
  virtual CefString GetSuggestedFileName() = 0;
  virtual CefString GetMimeType() = 0;
  // -1 when unknown.
  virtual int64_t GetTotalBytes() = 0;
};

#endif  // ENGINE_INCLUDE_CEF_DOWNLOAD_ITEM_H_
