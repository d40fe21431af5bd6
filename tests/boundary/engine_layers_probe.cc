// Built with the compile settings of the Qt engine's highest layer
// (popups): every layer below it, engine/common and the API must be in
// reach.

#include "engine/common/startup_options.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/builtin/fullscreen_controller.h"
#include "engine/qt/client_events/title_reporter.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/popups/popup_opener.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/views/window_impl.h"
#include "include/cef_app.h"

int BoundaryEngineLayersProbe() {
  return 0;
}
