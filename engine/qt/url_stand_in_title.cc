// Recognises Chromium's stand-in title for an untitled document.

#include "engine/qt/url_stand_in_title.h"

#include <QString>
#include <QUrl>

namespace cef_engine {

// Searches the title for the URL's host, ignoring case: first decoded, then as punycode and as
// Unicode regardless of Qt's own list.
bool UrlStandInTitle::MayBe(const QString& title, const QUrl& url) {
  const QString host = url.host(QUrl::FullyDecoded);
  // Without a host there is nothing to compare, so the title cannot be ruled out.
  if (host.isEmpty() || title.contains(host, Qt::CaseInsensitive))
    return true;
  const QByteArray ace = QUrl::toAce(host);
  if (ace.isEmpty())
    return false;
  return title.contains(QString::fromLatin1(ace), Qt::CaseInsensitive) ||
         title.contains(
             QUrl::fromAce(ace, QUrl::AceProcessingOption::IgnoreIDNWhitelist),
             Qt::CaseInsensitive);
}

}  // namespace cef_engine
