// Main-frame load errors of one browser: the end of each failed load,
// mapped by load_error.h, reaches the load handler (OnLoadError).

#ifndef ENGINE_QT_HANDLERS_LOAD_ERROR_REPORTER_H_
#define ENGINE_QT_HANDLERS_LOAD_ERROR_REPORTER_H_

#include "engine/qt/browser/browser_impl.h"

namespace cef_engine {

class LoadErrorReporter {
 public:
  // Connects a new browser's page; the connection lasts until the browser
  // is destroyed or the page deleted.
  static void Attach(CefRefPtr<CefBrowserImpl> browser);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_HANDLERS_LOAD_ERROR_REPORTER_H_
