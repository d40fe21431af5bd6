// Qt 6.4 to 6.7 (print_request_qt.h): a sub-frame's window.print() comes
// through the page's printRequested like the main frame's; nothing more
// to connect.

#include "engine/qt/window/print_request_qt.h"

namespace cef_engine {

void PrintRequestQt::ListenToFramePrints() {}

}  // namespace cef_engine
