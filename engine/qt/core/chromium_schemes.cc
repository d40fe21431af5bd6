// The schemes Chromium handles itself (chromium_schemes.h).

#include "engine/qt/core/chromium_schemes.h"

#include <QSet>

namespace cef_engine {

// The match is exact and case-sensitive, so "HTTP" or "http:" gives false, as does an empty
// scheme; QUrl::scheme() already yields lower case.
bool ChromiumLoadsScheme(const QString& scheme) {
  // Built once, on the first call; C++ makes that initialisation thread-safe and the set is only
  // read afterwards, which is what lets any thread ask.
  static const QSet<QString> kSchemes = {"about",
                                         "blob",
                                         "chrome",
                                         "chrome-error",
                                         "chrome-extension",
                                         "chrome-native",
                                         "chrome-search",
                                         "chrome-untrusted",
                                         "data",
                                         "devtools",
                                         "file",
                                         "filesystem",
                                         "http",
                                         "https",
                                         "javascript",
                                         "qrc",
                                         "view-source",
                                         "ws",
                                         "wss"};
  // A listed "https" gives true; "mailto" is not in the set and gives false.
  return kSchemes.contains(scheme);
}

}  // namespace cef_engine
