// Answers a page's requests for new windows (window.open, target=_blank).

#include "engine/qt/new_window_opener.h"

#include <QWebEngineNewWindowRequest>
#include <QWebEnginePage>

#include "engine/qt/blank_popup_primer.h"
#include "engine/qt/browser_impl.h"

namespace cef_engine {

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
}

}  // namespace cef_engine
