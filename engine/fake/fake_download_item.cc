/*
 * Returns the URL and name given at construction, and constants for the rest.
 */
#include "engine/fake/fake_download_item.h"

FakeDownloadItem::FakeDownloadItem(const CefString& url,
                                   const CefString& suggested_name)
    : url_(url), suggested_name_(suggested_name) {}

bool FakeDownloadItem::IsValid() {
  return true;
}

uint32_t FakeDownloadItem::GetId() {
  // Two items cannot be told apart by id, as both answer 1.
  return 1;
}

CefString FakeDownloadItem::GetURL() {
  return url_;
}

CefString FakeDownloadItem::GetSuggestedFileName() {
  return suggested_name_;
}

CefString FakeDownloadItem::GetMimeType() {
  return CefString();
}

int64_t FakeDownloadItem::GetTotalBytes() {
  return -1;
}
