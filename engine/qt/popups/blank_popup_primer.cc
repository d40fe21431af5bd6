// Makes a popup that starts on its initial blank document safe to show.

#include "engine/qt/popups/blank_popup_primer.h"

#include <QUrl>
#include <QWebEnginePage>

namespace cef_engine {

bool BlankPopupPrimer::StartsBlank(const QUrl& requested_url) {
  // Chromium's initial empty document stays for about:blank with any query
  // or fragment (GURL::IsAboutBlank), and for about:srcdoc, which only an
  // iframe may commit; every other about: address it turns into
  // "about:blank#blocked" before a window is asked for.
  return requested_url.isEmpty() ||
         requested_url.scheme() == QLatin1String("about");
}

void BlankPopupPrimer::Prime(QWebEnginePage* page) {
  if (!page)
    return;
  // Never fetched: the navigation ends below, in the same turn. A file: URL
  // because Chromium keeps file: documents apart from web sites, so the
  // navigation needs a view of its own at once; a data: URL or one of the
  // opener's site reuses the popup's view and, measured, left the crash.
  page->load(QUrl(QStringLiteral("file:///reelhaven-blank-popup")));
  page->triggerAction(QWebEnginePage::Stop);
}

}  // namespace cef_engine
