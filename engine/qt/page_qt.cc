// The page behind every browser (page_qt.h).

#include "engine/qt/page_qt.h"

#include <QPointer>

namespace cef_engine {

PageQt::PageQt(QWebEngineProfile* profile, QObject* parent,
               CefBrowserImpl* browser)
    : QWebEnginePage(profile, parent), browser_(browser) {}

void PageQt::DetachBrowser() {
  browser_ = nullptr;
  window_factory_ = nullptr;
}

CefBrowserImpl* PageQt::BrowserForPage(QWebEnginePage* page) {
  auto* own = qobject_cast<PageQt*>(page);
  return own ? own->browser() : nullptr;
}

QWebEnginePage* PageQt::createWindow(WebWindowType) {
  // Every window a page opens becomes a browser of the same client.
  return (browser_ && window_factory_) ? window_factory_() : nullptr;
}

bool PageQt::javaScriptConfirm(const QUrl& security_origin,
                               const QString& message) {
  // Qt asks the page's beforeunload question here too (the default box);
  // "stay" leaves the close request unanswered, so the browser must hear it.
  QPointer<PageQt> self(this);
  const bool ok = QWebEnginePage::javaScriptConfirm(security_origin, message);
  if (!ok && self && browser_)
    emit closeDeclined();
  return ok;
}

void PageQt::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                      const QString& message, int,
                                      const QString&) {
  // Page console output goes nowhere; only the engine's own sub-frame
  // reports are acted on.
  SubFrameError error;
  if (browser_ && ParseSubFrameErrorReport(message, &error))
    emit subFrameErrorReported(error);
}

}  // namespace cef_engine
