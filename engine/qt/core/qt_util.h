// Conversions between the engine's API types and Qt's.

#ifndef ENGINE_QT_CORE_QT_UTIL_H_
#define ENGINE_QT_CORE_QT_UTIL_H_

#include <QString>
#include <QUrl>

#include "include/internal/cef_string.h"

namespace cef_engine {

// Both UTF-16, unit for unit.
inline CefString ToCefString(const QString& s) {
  return CefString(std::u16string(reinterpret_cast<const char16_t*>(s.utf16()),
                                  static_cast<size_t>(s.size())));
}

inline QString ToQString(const CefString& s) {
  return QString::fromUtf16(s.c_str(), static_cast<qsizetype>(s.length()));
}

// The URL as Chromium sees it on the wire: fully percent-encoded, never
// Qt's decoded display form.
inline QString EncodedUrl(const QUrl& url) {
  return QString::fromUtf8(url.toEncoded(QUrl::FullyEncoded));
}

// A URL given by a caller. Text that is no URL with a scheme is read the
// way a browser's address bar reads it ("example.com" is http://).
QUrl ToQUrl(const CefString& url);

// A URL the engine produced itself (EncodedUrl), parsed back byte for byte.
QUrl FromEncodedUrl(const CefString& url);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_QT_UTIL_H_
