// The one list of URL schemes Chromium loads (or refuses) itself. A URL of
// any other scheme never reaches a page or a window: it is a link for the
// desktop, put to the client's OnProtocolExecution as CEF puts an unknown
// protocol.

#ifndef ENGINE_QT_CORE_CHROMIUM_SCHEMES_H_
#define ENGINE_QT_CORE_CHROMIUM_SCHEMES_H_

#include <QString>

namespace cef_engine {

// Whether Chromium handles `scheme` (lower case, without the colon)
// itself: the web's own schemes, local files, script, inline data, blobs
// and Chromium's own pages (chrome:, chrome-extension:, ...). Any thread.
bool ChromiumLoadsScheme(const QString& scheme);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_CHROMIUM_SCHEMES_H_
