// Closes a popup that was opened only to download something.

#ifndef ENGINE_QT_DOWNLOADS_DOWNLOAD_POPUP_CLOSER_H_
#define ENGINE_QT_DOWNLOADS_DOWNLOAD_POPUP_CLOSER_H_

#include "engine/qt/browser/page_room.h"

namespace cef_engine {

// A link with target=_blank (or window.open) whose first navigation turns
// into a download leaves a window that never shows a document. As Chromium
// does, such a popup closes itself once the download has been decided
// (saved or cancelled), through the browser's normal close, so that the
// client hears OnBeforeClose and the last-window rule still holds. A popup
// that has shown a page keeps its window. The profile's DownloadManager
// tells it of its own popup's downloads only (WatchDecisions).
//
// A room of a popup's page (page_room.h).
class DownloadPopupCloser : public PageRoom {
  Q_OBJECT

 public:
  explicit DownloadPopupCloser(CefBrowserImpl* popup);

 private:
  // A download the popup's page started is decided.
  void OnDownloadDecided();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_DOWNLOAD_POPUP_CLOSER_H_
