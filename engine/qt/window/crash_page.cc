// The engine's page for a page whose renderer ended (crash_page.h).

#include "engine/qt/window/crash_page.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"

namespace cef_engine {

QString CrashPage::Reason(QWebEnginePage::RenderProcessTerminationStatus status,
                          int exit_code) {
  // Qt names no end by lack of memory of its own: the kernel's killer
  // reads as a kill, Chromium's own as a crash.
  switch (status) {
    case QWebEnginePage::KilledTerminationStatus:
      return tr("Its process was killed (signal %1), perhaps because the "
                "computer ran out of memory.")
          .arg(exit_code);
    case QWebEnginePage::CrashedTerminationStatus:
      return tr("Its process crashed (code %1).").arg(exit_code);
    default:
      return tr("Its process ended unexpectedly (code %1).").arg(exit_code);
  }
}

CrashPage::CrashPage(CefBrowserImpl* browser) : PageRoom(browser) {
  page()->AddDecider(this);
}

QString CrashPage::Markup(const QUrl& url,
                          QWebEnginePage::RenderProcessTerminationStatus status,
                          int exit_code) {
  const QString address = url.toString(QUrl::FullyEncoded).toHtmlEscaped();
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
             "<title>%1</title><style>"
             "body{font-family:sans-serif;margin:3em;color:#202124;"
             "background:#fff}code{word-break:break-all}"
             "#reload{display:inline-block;padding:.5em 1.5em;"
             "border-radius:4px;background:#1a73e8;color:#fff;"
             "text-decoration:none}</style></head><body>"
             "<h1 id=\"heading\">%2</h1>"
             "<p id=\"address\"><code>%3</code></p>"
             "<p id=\"reason\">%4</p>"
             "<p><a id=\"reload\" role=\"button\" href=\"%3\">%5</a></p>"
             "<p id=\"hint\">%6</p></body></html>")
      .arg(tr("Page stopped").toHtmlEscaped(),
           tr("This page has stopped").toHtmlEscaped(), address,
           Reason(status, exit_code).toHtmlEscaped(),
           tr("Reload").toHtmlEscaped(),
           tr("Press Reload or F5 to load it again.").toHtmlEscaped());
}

void CrashPage::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus status,
    int exit_code) {
  if (status == QWebEnginePage::NormalTerminationStatus || !browser() ||
      browser()->IsClosed())
    return;
  // This page's own renderer could not stay up: the window stays as it
  // is rather than trying again.
  if (own_load_)
    return;
  if (!showing_) {
    dead_url_ = page()->url();
    if (dead_url_.isEmpty())
      dead_url_ = page()->requestedUrl();
  }
  // After every observer has heard of the end, outside Qt's signal.
  QPointer<CrashPage> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, status, exit_code] {
        if (self && self->browser() && !self->browser()->IsClosed())
          self->Show(status, exit_code);
      },
      Qt::QueuedConnection);
}

void CrashPage::Show(QWebEnginePage::RenderProcessTerminationStatus status,
                     int exit_code) {
  showing_ = true;
  own_load_ = true;
  page()->setHtml(Markup(dead_url_, status, exit_code), dead_url_);
}

void CrashPage::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    // The first load to start after setHtml is the engine's page; any
    // later one replaces it.
    if (!own_load_)
      showing_ = false;
    return;
  }
  own_load_ = false;
}

bool CrashPage::AllowNavigation(const QUrl& url,
                                QWebEnginePage::NavigationType type,
                                bool is_main_frame) {
  if (!showing_ || own_load_ || !is_main_frame)
    return true;
  // The Reload button, a link to the document's own address, which
  // Chromium may turn into a reload of the document; and any reload of the
  // engine's page. The kept address is loaded instead.
  const bool to_dead_page = url.adjusted(QUrl::RemoveFragment) ==
                            dead_url_.adjusted(QUrl::RemoveFragment);
  if (type != QWebEnginePage::NavigationTypeReload &&
      !(type == QWebEnginePage::NavigationTypeLinkClicked && to_dead_page))
    return true;
  Reload();
  return false;
}

void CrashPage::Reload() {
  if (!showing_)
    return;
  showing_ = false;
  // Qt reports the start (and end) of a navigation it was told to stop:
  // the load waits for the loop, by which the page has settled.
  QPointer<CrashPage> self(this);
  const QUrl url = dead_url_;
  QMetaObject::invokeMethod(
      this,
      [self, url] {
        if (self && self->browser() && !self->browser()->IsClosed())
          self->page()->load(url);
      },
      Qt::QueuedConnection);
}

}  // namespace cef_engine
