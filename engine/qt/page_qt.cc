#include "engine/qt/page_qt.h"

#include "engine/qt/browser_impl.h"
#include "engine/qt/sub_frame_errors.h"

namespace cef_engine {

PageQt::PageQt(QWebEngineProfile* profile, QObject* parent,
               CefBrowserImpl* browser)
    : QWebEnginePage(profile, parent), browser_(browser) {}

CefBrowserImpl* PageQt::BrowserForPage(QWebEnginePage* page) {
  auto* own = qobject_cast<PageQt*>(page);
  return own ? own->browser() : nullptr;
}

QWebEnginePage* PageQt::createWindow(WebWindowType) {
  // Every window a page opens becomes a browser of the same client.
  return browser_ ? browser_->CreatePopupPage() : nullptr;
}

void PageQt::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                      const QString& message, int,
                                      const QString&) {
  // Page console output goes nowhere; only the engine's own sub-frame
  // reports are acted on.
  SubFrameError error;
  if (browser_ && ParseSubFrameErrorReport(message, &error))
    browser_->OnSubFrameError(error);
}

}  // namespace cef_engine
