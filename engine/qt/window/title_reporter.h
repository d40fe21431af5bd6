// Titles of one browser: the page's title changes and load ends, run
// through the browser's TitleTracker, reach the display handler
// (OnTitleChange). The rules themselves are in title_tracker.h.

#ifndef ENGINE_QT_WINDOW_TITLE_REPORTER_H_
#define ENGINE_QT_WINDOW_TITLE_REPORTER_H_

#include <QString>

#include "engine/qt/browser/page_room.h"
#include "engine/qt/core/title_tracker.h"

class QWebEngineLoadingInfo;

namespace cef_engine {

// A room of the page (page_room.h).
class TitleReporter : public PageRoom {
  Q_OBJECT

 public:
  explicit TitleReporter(CefBrowserImpl* browser);

 private:
  // PageObserver methods:
  void OnTitleChanged(const QString& reported) override;
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;

  // Carries out what the tracker decided.
  void Take(const TitleTracker::Step& step);
  bool Live() const;

  TitleTracker tracker_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_TITLE_REPORTER_H_
