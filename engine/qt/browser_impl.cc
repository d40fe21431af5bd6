#include "engine/qt/browser_impl.h"

#include <algorithm>
#include <vector>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>

#include "engine/common/net_error_names.h"
#include "engine/qt/context_qt.h"
#include "engine/qt/frame_impl.h"
#include "engine/qt/browser_view_impl.h"
#include "engine/qt/qt_util.h"
#include "engine/qt/url_stand_in_title.h"
#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

namespace {

// The engine's own references to every browser between creation and
// Destroy. Browsers are created and destroyed on the UI thread only.
std::vector<CefRefPtr<CefBrowserImpl>>& LiveBrowsers() {
  static std::vector<CefRefPtr<CefBrowserImpl>> browsers;
  return browsers;
}

int NextBrowserId() {
  static int next = 0;
  return ++next;
}

}  // namespace

CefBrowserImpl::CefBrowserImpl(CefRefPtr<CefClient> client, Hosting hosting,
                               bool is_popup)
    : id_(NextBrowserId()),
      hosting_(hosting),
      is_popup_(is_popup),
      client_(client) {}

CefBrowserImpl::~CefBrowserImpl() = default;

CefRefPtr<CefBrowserImpl> CefBrowserImpl::Create(CefRefPtr<CefClient> client,
                                                 Hosting hosting,
                                                 bool is_popup) {
  auto* context = cef_engine::ContextQt::Get();
  if (!context)
    return nullptr;
  CefRefPtr<CefBrowserImpl> browser =
      new CefBrowserImpl(client, hosting, is_popup);
  browser->view_ = new cef_engine::WebViewQt(browser.get());
  browser->page_ =
      new cef_engine::PageQt(context->profile(), browser->view_, browser.get());
  browser->view_->setPage(browser->page_);
  // A parentless widget until a window adopts it (browser view) or for
  // good (native window); tracked so that shutdown can delete it in order.
  context->TrackWidget(browser->view_);
  browser->ConnectPage();
  LiveBrowsers().push_back(browser);
  return browser;
}

CefBrowserImpl* CefBrowserImpl::FromBrowser(CefRefPtr<CefBrowser> browser) {
  return dynamic_cast<CefBrowserImpl*>(browser.get());
}

void CefBrowserImpl::ConnectPage() {
  QObject::connect(page_, &QWebEnginePage::titleChanged, page_,
                   [this](const QString& title) { OnTitleChanged(title); });
  // Queued: Qt emits this synchronously from inside triggerAction for a
  // page whose renderer is gone, which would re-enter the close handlers.
  QObject::connect(page_, &QWebEnginePage::windowCloseRequested, page_,
                   [this] { OnCloseAgreed(); }, Qt::QueuedConnection);
  // A close request still waiting on a renderer that has gone would never
  // be answered; Qt answers the next one at once.
  QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, page_,
                   [this] { close_requested_ = false; });
  QObject::connect(page_, &QWebEnginePage::geometryChangeRequested, page_,
                   [this](const QRect& geometry) { OnGeometryRequested(geometry); });
  QObject::connect(page_, &QWebEnginePage::loadingChanged, page_,
                   [this](const QWebEngineLoadingInfo& info) { OnLoadingChanged(info); });
}

void CefBrowserImpl::ReleaseAllForShutdown() {
  std::vector<CefRefPtr<CefBrowserImpl>> browsers;
  browsers.swap(LiveBrowsers());
  for (const auto& browser : browsers) {
    browser->closed_ = true;
    browser->client_ = nullptr;
  }
}

void CefBrowserImpl::NotifyCreated() {
  if (closed_ || !client_)
    return;
  if (auto handler = client_->GetLifeSpanHandler())
    handler->OnAfterCreated(this);
}

void CefBrowserImpl::LoadURL(const CefString& url) {
  if (closed_ || !page_)
    return;
  page_->load(cef_engine::ToQUrl(url));
}

CefRefPtr<CefBrowserHost> CefBrowserImpl::GetHost() {
  return this;
}

int CefBrowserImpl::GetIdentifier() {
  return id_;
}

bool CefBrowserImpl::IsSame(CefRefPtr<CefBrowser> that) {
  return that && FromBrowser(that) == this;
}

bool CefBrowserImpl::IsPopup() {
  return is_popup_;
}

CefRefPtr<CefFrame> CefBrowserImpl::GetMainFrame() {
  if (closed_ || !page_)
    return nullptr;
  return new CefFrameImpl(this, true,
                          cef_engine::ToCefString(cef_engine::EncodedUrl(page_->url())));
}

CefRefPtr<CefBrowser> CefBrowserImpl::GetBrowser() {
  return this;
}

QWidget* CefBrowserImpl::TopLevel() const {
  return (closed_ || !view_) ? nullptr : view_->window();
}

cef_window_handle_t CefBrowserImpl::GetWindowHandle() {
  QWidget* top = TopLevel();
  return top ? static_cast<cef_window_handle_t>(top->winId()) : kNullWindowHandle;
}

bool CefBrowserImpl::TryCloseBrowser() {
  if (closed_ || close_agreed_ || !page_)
    return true;
  // One request at a time: a second one while the page's beforeunload is
  // still running would end in a second question. The request ends with
  // the page's agreement, or with the user declining (OnCloseDeclined) or
  // the renderer going away, after which the next attempt asks again.
  if (!close_requested_) {
    close_requested_ = true;
    page_->triggerAction(QWebEnginePage::RequestClose);
  }
  return false;
}

void CefBrowserImpl::OnCloseDeclined() {
  close_requested_ = false;
}

void CefBrowserImpl::CloseBrowser(bool force_close) {
  if (closed_)
    return;
  if (force_close) {
    close_agreed_ = true;
    QTimer::singleShot(0, page_, [this] { OnCloseAgreed(); });
    return;
  }
  TryCloseBrowser();
}

bool CefBrowserImpl::CanNativeWindowClose() {
  if (closed_ || close_agreed_)
    return true;
  TryCloseBrowser();
  return false;
}

void CefBrowserImpl::OnNativeWindowClosed() {
  // Finish outside the close event: Destroy deletes the widget that is
  // still delivering it.
  CefRefPtr<CefBrowserImpl> self = this;
  QMetaObject::invokeMethod(
      qApp, [self] { self->Destroy(); }, Qt::QueuedConnection);
}

void CefBrowserImpl::OnCloseAgreed() {
  if (closed_)
    return;
  close_agreed_ = true;
  CefRefPtr<CefBrowserImpl> self = this;  // DoClose may drop the last other.
  bool handled = false;
  if (client_) {
    if (auto handler = client_->GetLifeSpanHandler())
      handled = handler->DoClose(this);
  }
  if (handled)
    return;  // The client closes the window itself.
  if (QWidget* top = TopLevel())
    top->close();  // Asks the window again; this time the answer is yes.
  else
    Destroy();
}

void CefBrowserImpl::Destroy() {
  if (closed_)
    return;
  CefRefPtr<CefBrowserImpl> self = this;
  if (auto* context = cef_engine::ContextQt::Get(); context && client_) {
    if (auto handler = client_->GetLifeSpanHandler())
      handler->OnBeforeClose(this);
  }
  // From here the browser is dead: every call answers empty or false.
  closed_ = true;
  client_ = nullptr;
  if (page_) {
    page_->DetachBrowser();
    QObject::disconnect(page_, nullptr, page_, nullptr);
  }
  if (view_) {
    view_->DetachBrowser();
    view_->hide();
    view_->deleteLater();  // Takes the page with it.
  }
  auto& live = LiveBrowsers();
  live.erase(std::remove(live.begin(), live.end(), self), live.end());
}

void CefBrowserImpl::OnGeometryRequested(const QRect& geometry) {
  QWidget* top = TopLevel();
  if (!top || geometry.width() <= 0 || geometry.height() <= 0)
    return;
  // A page may ask for anything; keep the window on screen and usable.
  QSize size = geometry.size().expandedTo(QSize(100, 100));
  if (QScreen* screen = top->screen())
    size = size.boundedTo(screen->availableSize());
  top->resize(size);
}

void CefBrowserImpl::OnTitleChanged(const QString& reported) {
  if (closed_ || !page_)
    return;
  // Chromium reports an untitled document under its URL's display text,
  // and reports nothing when that text stays the same across documents.
  // The document's own title (read where page scripts cannot interfere) is
  // what belongs on the window, empty when the page has none; it is read
  // again after every load for the second reason. The read is a round trip
  // to a renderer busy with its first frame, so it is made only for a title
  // that may be such a stand-in (it holds the page's host); any other title
  // is the document's and goes to the window at once. A newer change makes
  // every answer still on its way stale.
  const int request = ++title_requests_;
  if (loading_ && cef_engine::UrlStandInTitle::MayBe(reported, page_->url())) {
    // The document may still name itself; the end of the load asks.
    title_deferred_ = true;
    return;
  }
  if (!cef_engine::UrlStandInTitle::MayBe(reported, page_->url())) {
    // A real title: no document read-back (a renderer round trip) needed.
    ReportTitle(reported);
    return;
  }
  CefRefPtr<CefBrowserImpl> self = this;
  page_->runJavaScript(
      QStringLiteral("document.title"), QWebEngineScript::ApplicationWorld,
      [self, reported, request](const QVariant& result) {
        if (request != self->title_requests_)
          return;
        // No string: the renderer went away; keep what Chromium said.
        const QString title = result.typeId() == QMetaType::QString
                                  ? result.toString()
                                  : reported;
        self->ReportTitle(title);
      });
}

void CefBrowserImpl::ReportTitle(const QString& title) {
  if (closed_ || !client_ || (title_reported_ && title == last_title_))
    return;
  title_reported_ = true;
  last_title_ = title;
  if (auto handler = client_->GetDisplayHandler())
    handler->OnTitleChange(this, cef_engine::ToCefString(title));
}

void CefBrowserImpl::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (closed_ || !client_)
    return;
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    loading_ = true;
    return;
  }
  loading_ = false;
  const bool deferred = title_deferred_;
  title_deferred_ = false;
  if (deferred ||
      info.status() == QWebEngineLoadingInfo::LoadSucceededStatus)
    OnTitleChanged(page_->title());
  if (closed_ || !client_)
    return;
  int code = 0;
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadSucceededStatus:
      return;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      code = ERR_ABORTED;
      break;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        // A status with a body is a page; only an empty one, which Chromium
        // replaces by its own error page, is a failure.
        if (!info.isErrorPage())
          return;
        code = ERR_HTTP_RESPONSE_CODE_FAILURE;
      } else {
        code = info.errorCode();
      }
      break;
    default:
      return;
  }
  if (code >= 0)
    return;
  CefRefPtr<CefLoadHandler> handler = client_->GetLoadHandler();
  if (!handler)
    return;
  const QString url = cef_engine::EncodedUrl(info.url());
  CefRefPtr<CefBrowserImpl> self = this;  // The handler may close us.
  handler->OnLoadError(
      this, new CefFrameImpl(this, true, cef_engine::ToCefString(url)),
      static_cast<cef_errorcode_t>(code),
      CefString(cef_engine::NetErrorName(code)), cef_engine::ToCefString(url));
}

QWebEnginePage* CefBrowserImpl::CreatePopupPage() {
  if (closed_ || !client_)
    return nullptr;
  const QSize size = TopLevel() ? TopLevel()->size() : QSize(800, 600);
  if (hosting_ == Hosting::kBrowserView) {
    // A browser shown in a browser view opens its popups in default Views
    // windows of their own.
    CefRefPtr<CefBrowserView> popup_view =
        cef_engine::CreatePopupBrowserView(client_, size);
    if (!popup_view)
      return nullptr;
    CefBrowserImpl* popup = FromBrowser(popup_view->GetBrowser());
    return popup ? popup->page() : nullptr;
  }
  CefRefPtr<CefBrowserImpl> popup = Create(client_, Hosting::kNativeWindow, true);
  if (!popup)
    return nullptr;
  popup->view_->resize(size);
  popup->NotifyCreated();
  // Shown once Qt has put the new contents into the page (after the caller
  // has answered Qt's request), so that the view's rendering child exists
  // before the window is mapped; added later, the child makes Qt replace
  // the mapped X window.
  QPointer<cef_engine::WebViewQt> view = popup->view_;
  QMetaObject::invokeMethod(
      view, [view] {
        if (view) {
          view->show();
          view->activateWindow();
        }
      },
      Qt::QueuedConnection);
  return popup->page();
}

void CefBrowserImpl::OnSubFrameError(const cef_engine::SubFrameError& error) {
  if (closed_ || !client_)
    return;
  CefRefPtr<CefLoadHandler> handler = client_->GetLoadHandler();
  if (!handler)
    return;
  const CefString url = cef_engine::ToCefString(error.failed_url);
  // Known by its path in the frame tree; its address stays Chromium's
  // error document (Qt has no per-frame navigation to put it elsewhere).
  handler->OnLoadError(
      this,
      new CefFrameImpl(this, false, url, cef_engine::ToCefString(error.frame)),
      static_cast<cef_errorcode_t>(
          cef_engine::NetErrorCode(error.error_name.toStdString())),
      cef_engine::ToCefString(error.error_name), url);
}

void CefBrowserImpl::LoadStringInSubFrame(const CefString& token,
                                          const CefString& html) {
  if (closed_ || !page_)
    return;
  page_->runJavaScript(
      cef_engine::SubFrameContentScript(cef_engine::ToQString(token),
                                        cef_engine::ToQString(html)),
      QWebEngineScript::ApplicationWorld);
}
