// Main-frame load errors of one browser: the end of each failed load,
// mapped by load_error.h, reaches the load handler (OnLoadError).

#ifndef ENGINE_QT_NAVIGATION_LOAD_ERROR_REPORTER_H_
#define ENGINE_QT_NAVIGATION_LOAD_ERROR_REPORTER_H_

#include "engine/qt/browser/page_room.h"

class QWebEngineLoadingInfo;

namespace cef_engine {

// A room of the page (page_room.h).
class LoadErrorReporter : public PageRoom {
  Q_OBJECT

 public:
  explicit LoadErrorReporter(CefBrowserImpl* browser);

 private:
  // PageObserver methods:
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_NAVIGATION_LOAD_ERROR_REPORTER_H_
