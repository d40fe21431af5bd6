// Closes a popup that was opened only to download something
// (download_popup_closer.h).

#include "engine/qt/downloads/download_popup_closer.h"

#include <QUrl>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/downloads/download_manager.h"
#include "engine/qt/process/profile_qt.h"

namespace cef_engine {

DownloadPopupCloser::DownloadPopupCloser(CefBrowserImpl* popup)
    : PageRoom(popup) {
  if (DownloadManager* downloads = popup->profile()->downloads())
    downloads->WatchDecisions(popup, this, [this] { OnDownloadDecided(); });
}

void DownloadPopupCloser::OnDownloadDecided() {
  CefRefPtr<CefBrowserImpl> browser = this->browser();
  if (!browser || browser->IsClosed() || !browser->page())
    return;
  // Nothing committed yet: the page is still on the window's initial empty
  // document (Qt reports no URL for it) or on the about:blank it was opened
  // with. Content an opener wrote into that document does not count as a
  // navigation, as in Chromium.
  const QUrl url = browser->page()->url();
  if (!url.isEmpty() && url != QUrl(QStringLiteral("about:blank")))
    return;
  browser->CloseBrowser(true);
}

}  // namespace cef_engine
