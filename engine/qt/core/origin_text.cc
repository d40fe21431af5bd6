// Origins as people read them (origin_text.h).

#include "engine/qt/core/origin_text.h"

#include <QUrl>

namespace cef_engine {

QString OriginText(const QUrl& url) {
  return url.toString(QUrl::RemoveUserInfo | QUrl::RemovePath |
                      QUrl::RemoveQuery | QUrl::RemoveFragment |
                      QUrl::StripTrailingSlash);
}

QString PageOriginText(const QUrl& url) {
  const QString scheme = url.scheme();
  if (url.host().isEmpty() || scheme == QLatin1String("file") ||
      scheme == QLatin1String("data"))
    return QString();
  return OriginText(url);
}

QString HttpOriginText(const QUrl& url) {
  if (url.scheme() != QLatin1String("http") &&
      url.scheme() != QLatin1String("https"))
    return QString();
  return OriginText(url);
}

QString WebOriginText(const QUrl& url) {
  const QUrl inner =
      url.scheme() == QLatin1String("blob") ? QUrl(url.path()) : url;
  // An opaque origin, as in blob:null/id, leaves "null/id", which has no host.
  if (inner.host().isEmpty())
    return QString();
  return HttpOriginText(inner);
}

}  // namespace cef_engine
