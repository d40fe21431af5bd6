/*
 * Parses API strings into QUrl, with a guessing fallback only for caller input.
 */
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

QUrl ToQUrl(const CefString& url) {
  const QString text = ToQString(url);
  QUrl parsed(text, QUrl::TolerantMode);
  // A bare "example.com" parses as valid but has no scheme, so it goes on to fromUserInput.
  if (parsed.isValid() && !parsed.scheme().isEmpty())
    return parsed;
  return QUrl::fromUserInput(text);
}

QUrl FromEncodedUrl(const CefString& url) {
  return QUrl::fromEncoded(QByteArray::fromStdString(url.ToString()),
                           QUrl::TolerantMode);
}

}  // namespace cef_engine
