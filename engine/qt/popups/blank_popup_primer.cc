// Makes a popup that starts on its initial blank document safe to show.

#include "engine/qt/popups/blank_popup_primer.h"

#include <QUrl>
#include <QWebEnginePage>

namespace cef_engine {

bool BlankPopupPrimer::StartsBlank(const QUrl& requested_url) {
  // As Chromium's GURL::IsAboutBlank: the query and fragment do not count
  // ("about:blank?x#y" stays on the initial empty document as well).
  return requested_url.isEmpty() ||
         (requested_url.scheme() == QLatin1String("about") &&
          requested_url.host().isEmpty() &&
          requested_url.path() == QLatin1String("blank"));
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
