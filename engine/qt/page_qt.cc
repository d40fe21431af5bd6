#include "engine/qt/page_qt.h"

#include <QPointer>
#include <QWebEngineNewWindowRequest>

#include "engine/qt/browser_impl.h"
#include "engine/qt/new_window_opener.h"
#include "engine/qt/sub_frame_errors.h"

namespace cef_engine {

PageQt::PageQt(QWebEngineProfile* profile, QObject* parent,
               CefBrowserImpl* browser)
    : QWebEnginePage(profile, parent), browser_(browser) {
  // Qt asks here for every new window, createWindow being left to its
  // default (none).
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            NewWindowOpener::Open(browser_, request);
          });
}

CefBrowserImpl* PageQt::BrowserForPage(QWebEnginePage* page) {
  auto* own = qobject_cast<PageQt*>(page);
  return own ? own->browser() : nullptr;
}

bool PageQt::javaScriptConfirm(const QUrl& security_origin,
                               const QString& message) {
  // Qt asks the page's beforeunload question here too (the default box);
  // "stay" leaves the close request unanswered, so the browser must hear it.
  QPointer<PageQt> self(this);
  const bool ok = QWebEnginePage::javaScriptConfirm(security_origin, message);
  if (!ok && self && browser_)
    browser_->OnCloseDeclined();
  return ok;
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
