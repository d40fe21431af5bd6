// A download item with fixed, test-chosen values.

#ifndef ENGINE_FAKE_FAKE_DOWNLOAD_ITEM_H_
#define ENGINE_FAKE_FAKE_DOWNLOAD_ITEM_H_

#include <cstdint>

#include "include/cef_download_item.h"

// Calls are neither journaled nor counted, so a test checks what the application made of the
// values rather than which getters it called.
class FakeDownloadItem : public CefDownloadItem {
 public:
  FakeDownloadItem(const CefString& url, const CefString& suggested_name);

  // CefDownloadItem methods:
  bool IsValid() override;
  uint32_t GetId() override;
  CefString GetURL() override;
  CefString GetSuggestedFileName() override;
  CefString GetMimeType() override;
  int64_t GetTotalBytes() override;

 private:
  // Const, like the name: a test needing another value makes a new item.
  const CefString url_;
  const CefString suggested_name_;

  IMPLEMENT_REFCOUNTING(FakeDownloadItem);
};

#endif  // ENGINE_FAKE_FAKE_DOWNLOAD_ITEM_H_
