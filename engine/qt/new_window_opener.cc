// Answers a page's requests for new windows (window.open, target=_blank).

#include "engine/qt/new_window_opener.h"

#include <memory>

#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "engine/qt/blank_popup_primer.h"
#include "engine/qt/browser_impl.h"

namespace cef_engine {

namespace {

// A popup opened on a URL can still end up showing its initial document:
// an opener that writes into it before the page has arrived aborts that
// navigation. Qt reports the abort (in the order Chromium received it,
// ahead of anything drawn from the written content), and the popup is
// primed then. Watches the first load only.
void PrimeIfFirstLoadIsAborted(QWebEnginePage* page) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(
      page, &QWebEnginePage::loadingChanged, page,
      [page, connection](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
          return;
        QObject::disconnect(*connection);
        const bool committed_nothing =
            page->url().isEmpty() || page->history()->count() == 0;
        if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus &&
            committed_nothing)
          BlankPopupPrimer::Prime(page);
      });
}

}  // namespace

void NewWindowOpener::Open(CefBrowserImpl* opener,
                           QWebEngineNewWindowRequest& request) {
  if (!opener)
    return;
  // The popup's window is shown on a later turn of the loop (see
  // CreatePopupPage), so everything below happens before it is on screen.
  QWebEnginePage* page = opener->CreatePopupPage();
  if (!page)
    return;
  request.openIn(page);
  if (BlankPopupPrimer::StartsBlank(request.requestedUrl()))
    BlankPopupPrimer::Prime(page);
  else
    PrimeIfFirstLoadIsAborted(page);
}

}  // namespace cef_engine
