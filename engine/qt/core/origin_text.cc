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

}  // namespace cef_engine
