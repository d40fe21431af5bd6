// A browser's titles to its display handler (title_reporter.h).

#include "engine/qt/window/title_reporter.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

TitleReporter::TitleReporter(CefBrowserImpl* browser) : PageRoom(browser) {}

bool TitleReporter::Live() const {
  return browser() && !browser()->IsClosed() && browser()->client();
}

void TitleReporter::OnTitleChanged(const QString& reported) {
  if (!Live())
    return;
  Take(tracker_.OnTitleChanged(reported, page()->url()));
}

void TitleReporter::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (!Live())
    return;
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    tracker_.OnLoadStarted();
    return;
  }
  Take(tracker_.OnLoadEnded(
      info.status() == QWebEngineLoadingInfo::LoadSucceededStatus,
      page()->title(), page()->url()));
}

void TitleReporter::Take(const TitleTracker::Step& step) {
  switch (step.kind) {
    case TitleTracker::Step::Kind::kNothing:
      return;
    case TitleTracker::Step::Kind::kReport: {
      CefRefPtr<CefBrowserImpl> browser = this->browser();
      if (!browser)
        return;
      // A native window's caption is written by the client, straight to
      // the window system, past Qt; the window's accessible name follows
      // the same title here, as Chromium names its windows after the page.
      if (browser->hosting() == CefBrowserImpl::Hosting::kNativeWindow) {
        if (QWidget* window = browser->TopLevel())
          window->setAccessibleName(step.title);
      }
      client_calls::OnTitleChange(browser.get(), ToCefString(step.title));
      return;
    }
    case TitleTracker::Step::Kind::kReadDocument: {
      // Read in the application's isolated world, where page scripts
      // cannot redefine document.title.
      QPointer<TitleReporter> weak(this);
      const QString reported = step.title;
      const int request = step.request;
      page()->runJavaScript(
          QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
          [weak, reported, request](const QVariant& result) {
            TitleReporter* self = weak;
            if (!self || !self->Live())
              return;
            // No string: the renderer went away.
            const QString title = result.toString();
            self->Take(self->tracker_.OnDocumentTitle(
                request,
                result.typeId() == QMetaType::QString ? &title : nullptr,
                reported));
          });
      return;
    }
  }
}

}  // namespace cef_engine
