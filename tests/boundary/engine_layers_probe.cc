// Built with the compile settings of the popups, the feature that sees
// another feature (navigation) which sees a third (prompts): the whole
// base, those features, engine/common and the API must be in reach.

#include "engine/common/startup_options.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/navigation/navigation_gate.h"
#include "engine/qt/popups/popup_opener.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/prompts/protocol_prompt_qt.h"
#include "engine/qt/views/window_impl.h"
#include "include/cef_app.h"

int BoundaryEngineLayersProbe() {
  return 0;
}
