// The widget that shows a browser's page (web_view_qt.h).

#include "engine/qt/browser/web_view_qt.h"

#include <QCloseEvent>

namespace cef_engine {

WebViewQt::WebViewQt(NativeWindowCloser* closer) : closer_(closer) {}

QSize WebViewQt::sizeHint() const {
  // QWebEngineView reports 0x0 before it is shown, which leaves a new
  // top-level window unmapped; give it something to start from.
  return QSize(800, 600);
}

void WebViewQt::closeEvent(QCloseEvent* event) {
  if (closer_ && !closer_->CanNativeWindowClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (closer_)
    closer_->OnNativeWindowClosed();
}

}  // namespace cef_engine
