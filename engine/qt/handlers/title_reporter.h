// Titles of one browser: the page's title changes and load ends, run
// through the browser's TitleTracker, reach the display handler
// (OnTitleChange). The rules themselves are in title_tracker.h.

#ifndef ENGINE_QT_HANDLERS_TITLE_REPORTER_H_
#define ENGINE_QT_HANDLERS_TITLE_REPORTER_H_

#include <memory>

#include <QString>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/core/title_tracker.h"

namespace cef_engine {

// Lives as long as its page's connections: until the browser is destroyed
// or the page deleted.
class TitleReporter : public std::enable_shared_from_this<TitleReporter> {
 public:
  // Connects a new browser's page to a reporter of its own.
  static void Attach(CefRefPtr<CefBrowserImpl> browser);

  explicit TitleReporter(CefRefPtr<CefBrowserImpl> browser);

 private:
  void OnTitleChanged(const QString& reported);
  void OnLoadingChanged(const class QWebEngineLoadingInfo& info);
  // Carries out what the tracker decided.
  void Take(const TitleTracker::Step& step);
  bool Live() const;

  CefRefPtr<CefBrowserImpl> browser_;
  TitleTracker tracker_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_HANDLERS_TITLE_REPORTER_H_
