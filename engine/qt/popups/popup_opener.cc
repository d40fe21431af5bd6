// Popup creation policy (popup_opener.h).

#include "engine/qt/popups/popup_opener.h"

#include <memory>

#include <QApplication>
#include <QPointer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>

#include "engine/qt/core/qt_util.h"
#include "engine/qt/popups/blank_popup_primer.h"
#include "engine/qt/popups/show_when_ready.h"
#include "engine/qt/views/browser_view_impl.h"
#include "engine/qt/views/window_impl.h"

namespace cef_engine {

namespace {

// A popup opened on a URL can still end up showing its initial document:
// an opener that writes into it before the page has arrived aborts that
// navigation. Qt reports the abort in the order Chromium received it,
// ahead of anything drawn from the written content, and the popup is
// primed then. Watches the first load only.
void PrimeIfFirstLoadIsAborted(QWebEnginePage* page) {
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(
      page, &QWebEnginePage::loadingChanged, page,
      [page, connection](const QWebEngineLoadingInfo& info) {
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
          return;
        QObject::disconnect(*connection);
        const bool committed_nothing =
            page->url().isEmpty() || page->history()->count() == 0;
        if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus &&
            committed_nothing)
          BlankPopupPrimer::Prime(page);
      });
}

}  // namespace

PopupOpener::PopupOpener(CefBrowserImpl* opener, BrowserMaker make)
    : PageObserver(opener), make_(make) {
  // The page drops the factory when the browser detaches from it, before
  // this room is detached; the room outlives it either way.
  page()->set_window_factory([this](QWebEngineNewWindowRequest& request) {
    OnNewWindowRequested(request);
  });
}

bool PopupOpener::ClientRefuses(CefBrowserImpl* opener,
                                const QWebEngineNewWindowRequest& request) {
  CefRefPtr<CefClient> client = opener->client();
  CefRefPtr<CefLifeSpanHandler> handler =
      client ? client->GetLifeSpanHandler() : nullptr;
  if (!handler)
    return false;
  cef_window_open_disposition_t disposition = CEF_WOD_NEW_FOREGROUND_TAB;
  CefPopupFeatures features;
  switch (request.destination()) {
    case QWebEngineNewWindowRequest::InNewBackgroundTab:
      disposition = CEF_WOD_NEW_BACKGROUND_TAB;
      break;
    case QWebEngineNewWindowRequest::InNewWindow:
      disposition = CEF_WOD_NEW_WINDOW;
      break;
    case QWebEngineNewWindowRequest::InNewDialog:
      disposition = CEF_WOD_NEW_POPUP;
      features.isPopup = 1;
      break;
    default:
      break;
  }
  const QUrl url = request.requestedUrl();
  const CefString target_url = url.isEmpty()
                                   ? CefString()
                                   : ToCefString(url.toString(QUrl::FullyEncoded));
  CefWindowInfo window_info;
  CefRefPtr<CefClient> popup_client = client;
  CefBrowserSettings settings;
  CefRefPtr<CefDictionaryValue> extra_info;
  bool no_javascript_access = false;
  CefRefPtr<CefBrowser> keep(opener);
  return handler->OnBeforePopup(keep, opener->GetMainFrame(), target_url,
                                CefString(), disposition,
                                request.isUserInitiated(), features,
                                window_info, popup_client, settings,
                                extra_info, &no_javascript_access);
}

void PopupOpener::OnNewWindowRequested(QWebEngineNewWindowRequest& request) {
  // Refused: the request goes unanswered and no window is made.
  CefRefPtr<CefBrowserImpl> opener = browser();
  if (!opener || opener->IsClosed() || ClientRefuses(opener.get(), request))
    return;
  QWebEnginePage* page = Open();
  if (!page)
    return;
  request.openIn(page);
  if (BlankPopupPrimer::StartsBlank(request.requestedUrl()))
    BlankPopupPrimer::Prime(page);
  else
    PrimeIfFirstLoadIsAborted(page);
}

QWebEnginePage* PopupOpener::Open() {
  CefRefPtr<CefBrowserImpl> opener = browser();
  CefRefPtr<CefClient> client = opener ? opener->client() : nullptr;
  if (!opener || opener->IsClosed() || !client)
    return nullptr;
  const QSize size =
      opener->TopLevel() ? opener->TopLevel()->size() : QSize(800, 600);
  if (opener->hosting() == CefBrowserImpl::Hosting::kBrowserView) {
    CefRefPtr<CefBrowserImpl> popup =
        make_(client, CefBrowserImpl::Hosting::kBrowserView, true);
    if (!popup)
      return nullptr;
    CefRefPtr<CefBrowserView> view = new CefBrowserViewImpl(popup);
    CefRefPtr<CefWindow> window = CefWindowImpl::CreateDefault(size);
    if (!window)
      return nullptr;
    window->AddChildView(view);
    ShowWhenReady(qApp, [window, view] {
      window->Show();
      view->RequestFocus();
    });
    popup->NotifyCreated();
    return popup->page();
  }
  CefRefPtr<CefBrowserImpl> popup =
      make_(client, CefBrowserImpl::Hosting::kNativeWindow, true);
  if (!popup)
    return nullptr;
  popup->view()->resize(size);
  popup->NotifyCreated();
  QPointer<WebViewQt> view = popup->view();
  ShowWhenReady(view, [popup, view] {
    if (view && !popup->IsClosed()) {
      view->show();
      view->activateWindow();
    }
  });
  return popup->page();
}

}  // namespace cef_engine
