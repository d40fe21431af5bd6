// Qt 6.8 and later (print_request_qt.h): a sub-frame's window.print()
// comes only through printRequestedByFrame (the main frame's still through
// printRequested), and opens the same dialog for the page.

#include <QWebEngineFrame>
#include <QWebEnginePage>

#include "engine/qt/browser/page_qt.h"
#include "engine/qt/window/print_request_qt.h"

namespace cef_engine {

void PrintRequestQt::ListenToFramePrints() {
  connect(page(), &QWebEnginePage::printRequestedByFrame, this,
          [this](const QWebEngineFrame&) { OnPrintRequested(); });
}

}  // namespace cef_engine
