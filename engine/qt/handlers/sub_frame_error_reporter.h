// Sub-frame load errors of one browser: the page's sub-frame reports (see
// sub_frame_errors.h) reach the load handler (OnLoadError) with a frame
// handle that can show content in the failed frame.

#ifndef ENGINE_QT_HANDLERS_SUB_FRAME_ERROR_REPORTER_H_
#define ENGINE_QT_HANDLERS_SUB_FRAME_ERROR_REPORTER_H_

#include "engine/qt/browser/browser_impl.h"

namespace cef_engine {

class SubFrameErrorReporter {
 public:
  // Connects a new browser's page; the connection lasts until the browser
  // is destroyed or the page deleted.
  static void Attach(CefRefPtr<CefBrowserImpl> browser);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_HANDLERS_SUB_FRAME_ERROR_REPORTER_H_
