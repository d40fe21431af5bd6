// A browser's titles to its display handler (title_reporter.h).

#include "engine/qt/handlers/title_reporter.h"

#include <QWebEngineLoadingInfo>
#include <QWebEngineScript>
#include <QWidget>

#include "engine/qt/core/qt_util.h"

namespace cef_engine {

void TitleReporter::Attach(CefRefPtr<CefBrowserImpl> browser) {
  PageQt* page = browser->page();
  if (!page)
    return;
  auto reporter = std::make_shared<TitleReporter>(browser);
  // In the page's context: the browser drops these when it is destroyed.
  QObject::connect(page, &QWebEnginePage::titleChanged, page,
                   [reporter](const QString& title) {
                     reporter->OnTitleChanged(title);
                   });
  QObject::connect(page, &QWebEnginePage::loadingChanged, page,
                   [reporter](const QWebEngineLoadingInfo& info) {
                     reporter->OnLoadingChanged(info);
                   });
}

TitleReporter::TitleReporter(CefRefPtr<CefBrowserImpl> browser)
    : browser_(browser) {}

bool TitleReporter::Live() const {
  return !browser_->IsClosed() && browser_->page() && browser_->client();
}

void TitleReporter::OnTitleChanged(const QString& reported) {
  if (!Live())
    return;
  Take(tracker_.OnTitleChanged(reported, browser_->page()->url()));
}

void TitleReporter::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (!Live())
    return;
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    tracker_.OnLoadStarted();
    return;
  }
  PageQt* page = browser_->page();
  Take(tracker_.OnLoadEnded(
      info.status() == QWebEngineLoadingInfo::LoadSucceededStatus,
      page->title(), page->url()));
}

void TitleReporter::Take(const TitleTracker::Step& step) {
  switch (step.kind) {
    case TitleTracker::Step::Kind::kNothing:
      return;
    case TitleTracker::Step::Kind::kReport:
      // A native window's caption is written by the client, straight to
      // the window system, past Qt; the window's accessible name follows
      // the same title here, as Chromium names its windows after the page.
      if (browser_->hosting() == CefBrowserImpl::Hosting::kNativeWindow) {
        if (QWidget* window = browser_->TopLevel())
          window->setAccessibleName(step.title);
      }
      if (CefRefPtr<CefClient> client = browser_->client()) {
        if (auto handler = client->GetDisplayHandler())
          handler->OnTitleChange(browser_.get(), ToCefString(step.title));
      }
      return;
    case TitleTracker::Step::Kind::kReadDocument: {
      // Read in the application's isolated world, where page scripts
      // cannot redefine document.title.
      std::weak_ptr<TitleReporter> weak = weak_from_this();
      const QString reported = step.title;
      const int request = step.request;
      browser_->page()->runJavaScript(
          QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
          [weak, reported, request](const QVariant& result) {
            auto self = weak.lock();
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
