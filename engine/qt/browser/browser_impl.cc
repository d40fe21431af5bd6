// A browser's lifecycle and close protocol (browser_impl.h).

#include "engine/qt/browser/browser_impl.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QWebEngineLoadingInfo>

#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/browser/native_window_handle.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/process/profile_qt.h"

namespace {

int NextBrowserId() {
  static int next = 0;
  return ++next;
}

}  // namespace

CefBrowserImpl::CefBrowserImpl(cef_engine::ContextQt* context,
                               CefRefPtr<CefClient> client,
                               Hosting hosting,
                               bool is_popup)
    : context_(context),
      id_(NextBrowserId()),
      hosting_(hosting),
      is_popup_(is_popup),
      client_(client) {}

CefBrowserImpl::~CefBrowserImpl() = default;

CefRefPtr<CefBrowserImpl> CefBrowserImpl::Create(cef_engine::ContextQt* context,
                                                 CefRefPtr<CefClient> client,
                                                 Hosting hosting,
                                                 bool is_popup) {
  if (!context)
    return nullptr;
  CefRefPtr<CefBrowserImpl> browser =
      new CefBrowserImpl(context, client, hosting, is_popup);
  browser->view_ = new cef_engine::WebViewQt(browser.get());
  browser->page_ =
      new cef_engine::PageQt(context->profile()->web_profile(), browser->view_);
  browser->view_->setPage(browser->page_);
  // A parentless widget until a window adopts it (browser view) or for
  // good (native window); tracked so that shutdown can delete it in order.
  context->TrackWidget(browser->view_);
  // The browser's own wiring, the page's first observer after its
  // questions: its rooms come after it (NewBrowser).
  browser->page_->AddObserver(browser.get());
  context->browsers().Add(browser.get());
  return browser;
}

cef_engine::ProfileQt* CefBrowserImpl::profile() const {
  return context_->profile();
}

CefBrowserImpl* CefBrowserImpl::FromBrowser(CefRefPtr<CefBrowser> browser) {
  return dynamic_cast<CefBrowserImpl*>(browser.get());
}

CefBrowserImpl* CefBrowserImpl::FromPage(QWebEnginePage* page) {
  auto* own = qobject_cast<cef_engine::PageQt*>(page);
  if (!own)
    return nullptr;
  for (cef_engine::PageObserver* observer : own->observers()) {
    if (auto* browser = dynamic_cast<CefBrowserImpl*>(observer))
      return browser;
  }
  return nullptr;
}

void CefBrowserImpl::OnCloseAgreed() {
  // Queued: Qt emits this synchronously from inside triggerAction for a
  // page whose renderer is gone, which would re-enter the close handlers.
  // The call holds the browser, which may be destroyed before it runs.
  CefRefPtr<CefBrowserImpl> self = this;
  QMetaObject::invokeMethod(
      qApp, [self] { self->ProceedWithClose(); }, Qt::QueuedConnection);
}

void CefBrowserImpl::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus ||
      info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
    renderer_gone_ = false;
}

void CefBrowserImpl::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  // A close request still waiting on a renderer that has gone is never
  // answered: Chromium asked a renderer that was already dying, and keeps
  // waiting for it. The user's close stands, and a dead page has no
  // beforeunload left to run: the window closes, as a crashed tab does.
  // Until a document has loaded again (the page shown in its place, say),
  // a close is not put to the page either: Chromium would hand it to a
  // renderer still starting, which can leave it unanswered.
  renderer_gone_ = true;
  if (close_requested_) {
    close_requested_ = false;
    OnCloseAgreed();
  }
}

void CefBrowserImpl::OnPageClosing() {
  // The view's close button no longer asks this browser.
  if (view_)
    view_->DetachBrowser();
}

void CefBrowserImpl::ReleaseForShutdown() {
  closed_ = true;
  client_ = nullptr;
  // The widgets, and with them the page and its rooms, are normally gone
  // by now; a page left must not keep a browser about to be released.
  if (page_)
    page_->Close();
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
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return this;
}

int CefBrowserImpl::GetIdentifier() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return id_;
}

bool CefBrowserImpl::IsSame(CefRefPtr<CefBrowser> that) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return that && FromBrowser(that) == this;
}

bool CefBrowserImpl::IsPopup() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return is_popup_;
}

CefRefPtr<CefFrame> CefBrowserImpl::GetMainFrame() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (closed_ || !page_)
    return nullptr;
  return new CefFrameImpl(
      this, page_, true,
      cef_engine::ToCefString(cef_engine::EncodedUrl(page_->url())));
}

CefRefPtr<CefBrowser> CefBrowserImpl::GetBrowser() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return this;
}

QWidget* CefBrowserImpl::TopLevel() const {
  return (closed_ || !view_) ? nullptr : view_->window();
}

cef_window_handle_t CefBrowserImpl::GetWindowHandle() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  return cef_engine::NativeWindowHandle(TopLevel());
}

bool CefBrowserImpl::TryCloseBrowser() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (closed_ || close_agreed_ || !page_)
    return true;
  // One request at a time: a second one while the page's beforeunload is
  // still running would end in a second question. The request ends with
  // the page's agreement, or with the user declining (OnCloseDeclined) or
  // the renderer going away, after which the next attempt asks again.
  if (renderer_gone_) {
    OnCloseAgreed();
    return false;
  }
  if (!close_requested_) {
    close_requested_ = true;
    page_->questions().RequestClose();
  }
  return false;
}

void CefBrowserImpl::OnCloseDeclined() {
  close_requested_ = false;
}

void CefBrowserImpl::CloseBrowser(bool force_close) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (closed_)
    return;
  if (force_close) {
    close_agreed_ = true;
    // Holds the browser: it may be destroyed another way before this runs.
    CefRefPtr<CefBrowserImpl> self = this;
    QTimer::singleShot(0, qApp, [self] { self->ProceedWithClose(); });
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

void CefBrowserImpl::ProceedWithClose() {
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
  if (client_) {
    if (auto handler = client_->GetLifeSpanHandler())
      handler->OnBeforeClose(this);
  }
  // From here the browser is dead: every call answers empty or false, and
  // the page tells nothing more to anyone. Its observers hear it close, in
  // order: its questions go, the view lets go of this browser, the rooms
  // detach.
  closed_ = true;
  client_ = nullptr;
  if (page_)
    page_->Close();
  if (view_) {
    view_->hide();
    view_->deleteLater();  // Takes the page with it.
  }
  context_->browsers().Remove(this);
}

void CefBrowserImpl::OnGeometryAsked(const QRect& geometry) {
  QWidget* top = TopLevel();
  if (!top || geometry.width() <= 0 || geometry.height() <= 0)
    return;
  // A page may ask for anything; keep the window on screen and usable.
  QSize size = geometry.size().expandedTo(QSize(100, 100));
  if (QScreen* screen = top->screen())
    size = size.boundedTo(screen->availableSize());
  top->resize(size);
}
