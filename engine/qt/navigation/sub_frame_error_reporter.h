// Sub-frame load errors of one browser: the page's sub-frame reports (see
// sub_frame_errors.h) reach the load handler (OnLoadError) with a frame
// handle that can show content in the failed frame.

#ifndef ENGINE_QT_NAVIGATION_SUB_FRAME_ERROR_REPORTER_H_
#define ENGINE_QT_NAVIGATION_SUB_FRAME_ERROR_REPORTER_H_

#include "engine/qt/browser/page_room.h"
#include "engine/qt/browser/sub_frame_errors.h"

namespace cef_engine {

// A room of the page (page_room.h).
class SubFrameErrorReporter : public PageRoom {
  Q_OBJECT

 public:
  explicit SubFrameErrorReporter(CefBrowserImpl* browser);

 private:
  // PageObserver methods:
  void OnSubFrameError(const SubFrameError& error) override;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_NAVIGATION_SUB_FRAME_ERROR_REPORTER_H_
