#include "engine/qt/web_view_qt.h"

#include <QCloseEvent>

#include "engine/qt/browser_impl.h"

namespace cef_engine {

WebViewQt::WebViewQt(CefBrowserImpl* browser) : browser_(browser) {}

QSize WebViewQt::sizeHint() const {
  // QWebEngineView reports 0x0 before it is shown, which leaves a new
  // top-level window unmapped; give it something to start from.
  return QSize(800, 600);
}

void WebViewQt::closeEvent(QCloseEvent* event) {
  if (browser_ && !browser_->CanNativeWindowClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (browser_)
    browser_->OnNativeWindowClosed();
}

}  // namespace cef_engine
