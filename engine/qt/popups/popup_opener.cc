// Popup creation policy (popup_opener.h).

#include "engine/qt/popups/popup_opener.h"

#include <functional>
#include <memory>

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineScript>

#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/user_activation.h"
#include "engine/qt/core/chromium_schemes.h"
#include "engine/qt/core/origin_text.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/navigation/navigation_gate.h"
#include "engine/qt/popups/blank_popup_primer.h"
#include "engine/qt/views/browser_view_impl.h"
#include "engine/qt/views/show_when_ready.h"
#include "engine/qt/views/window_impl.h"

namespace cef_engine {

namespace {

// How long a popup on its initial empty document waits, unshown, for its
// origin.
constexpr int kOriginAnswerMs = 5000;

// Keeps `popup`, still on its initial empty document, and runs `show`,
// when that document's origin (its creator's: the frame that opened it)
// is `opener_origin`, the origin of the opener's page that the client was
// asked about; otherwise closes it unshown. Read in a world of the
// engine's own, which the page's scripts cannot reach.
void KeepIfOpenersOwn(CefRefPtr<CefBrowserImpl> popup,
                      const QString& opener_origin,
                      bool opaque_too,
                      std::function<void()> show) {
  QWebEnginePage* page = popup->page();
  if (!page)
    return;
  auto answered = std::make_shared<bool>(false);
  page->runJavaScript(
      QStringLiteral("self.origin"), QWebEngineScript::ApplicationWorld,
      [popup, opener_origin, opaque_too, show,
       answered](const QVariant& origin) {
        if (*answered || popup->IsClosed())
          return;
        *answered = true;
        const QString seen = origin.toString();
        if ((!opener_origin.isEmpty() && seen == opener_origin) ||
            (opaque_too && seen == QLatin1String("null")))
          show();
        else
          popup->GetHost()->CloseBrowser(true);
      });
  // No answer (its renderer went): a window nobody sees must not keep the
  // process running.
  QTimer::singleShot(kOriginAnswerMs, page, [popup, answered] {
    if (*answered || popup->IsClosed())
      return;
    *answered = true;
    popup->GetHost()->CloseBrowser(true);
  });
}

// A popup opened on a URL can still end up showing its initial document:
// an opener that writes into it before the page has arrived aborts that
// navigation. Qt reports the abort in the order Chromium received it,
// ahead of anything drawn from the written content, and the popup is
// primed then. A room of the popup's page that watches its first load
// only.
class PrimeIfFirstLoadIsAborted : public PageRoom {
 public:
  PrimeIfFirstLoadIsAborted(CefBrowserImpl* popup, const QString& opener_origin)
      : PageRoom(popup), opener_origin_(opener_origin) {}

 private:
  // PageObserver methods:
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override {
    CefRefPtr<CefBrowserImpl> popup = browser();
    if (done_ || !popup ||
        info.status() == QWebEngineLoadingInfo::LoadStartedStatus)
      return;
    done_ = true;
    QWebEnginePage* page = this->page();
    const bool committed_nothing =
        page->url().isEmpty() || page->history()->count() == 0;
    if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus &&
        committed_nothing) {
      BlankPopupPrimer::Prime(page);
      // It shows what its creator wrote, not the page the client allowed:
      // it stays only if that creator is the opener's page. An opaque
      // origin there is a popup nobody can reach (opened with noopener,
      // its load became a download): nothing written.
      KeepIfOpenersOwn(popup, opener_origin_, true, [] {});
    }
  }

  const QString opener_origin_;
  bool done_ = false;
};

}  // namespace

PopupOpener::PopupOpener(CefBrowserImpl* opener, BrowserMaker make)
    : PageRoom(opener), make_(make) {
  page()->AddDecider(this);
}

bool PopupOpener::ClientRefuses(CefBrowserImpl* opener,
                                const QWebEngineNewWindowRequest& request,
                                bool user_gesture) {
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
  // A window on its initial empty document (no URL, or about:blank in any
  // of Chromium's forms) is one CEF names no URL for: the blank-popup rule
  // is the engine's alone (BlankPopupPrimer::StartsBlank, KeepIfOpenersOwn).
  const QUrl url = request.requestedUrl();
  const CefString target_url =
      BlankPopupPrimer::StartsBlank(url)
          ? CefString()
          : ToCefString(url.toString(QUrl::FullyEncoded));
  return client_calls::OnBeforePopup(opener, target_url, disposition,
                                     user_gesture, features);
}

bool PopupOpener::AllowNewWindow(QWebEngineNewWindowRequest& request) {
  // Refused: the request goes unanswered and no window is made.
  CefRefPtr<CefBrowserImpl> opener = browser();
  if (!opener || opener->IsClosed())
    return false;
  const QUrl url = request.requestedUrl();
  // A URL Qt cannot read gets no window.
  if (!url.isEmpty() && !url.isValid())
    return false;
  // Another scheme (mailto:, a made-up one) is a link for the desktop, as
  // it is in a page, and never a window. Qt does not say which frame asked.
  if (!url.isEmpty() && !ChromiumLoadsScheme(url.scheme().toLower())) {
    NavigationGate::HandOut(opener.get(), url, NavigationGate::Asker::kNotSaid);
    return false;
  }
  // The user's gesture as Chromium saw it, in the opener's own window.
  QWidget* opener_window = opener->TopLevel();
  const bool user_gesture =
      request.isUserInitiated() && UserActivation::IsActive(opener_window);
  if (ClientRefuses(opener.get(), request, user_gesture)) {
    UserActivation::Answered(opener_window, user_gesture, true);
    return false;
  }
  const bool blank = BlankPopupPrimer::StartsBlank(url);
  std::function<void()> show;
  CefRefPtr<CefBrowserImpl> popup = Open(&show);
  if (!popup)
    return false;
  QWebEnginePage* page = popup->page();
  request.openIn(page);
  // The window the gesture opened may let out its own first navigation
  // (a page of the service that redirects elsewhere, say).
  UserActivation::Answered(opener_window, user_gesture, false,
                           popup->TopLevel());
  const QString opener_origin = HttpOriginText(opener->page()->url());
  if (blank) {
    BlankPopupPrimer::Prime(page);
    // Shown only once it is known whose the empty document is: a frame of
    // another site inside the opener may have asked for it.
    KeepIfOpenersOwn(popup, opener_origin, false, show);
  } else {
    ShowWhenReady(page, show);
    new PrimeIfFirstLoadIsAborted(popup.get(), opener_origin);
  }
  return true;
}

CefRefPtr<CefBrowserImpl> PopupOpener::Open(std::function<void()>* show) {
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
    CefRefPtr<CefWindow> window =
        CefWindowImpl::CreateDefault(opener->context(), size);
    if (!window)
      return nullptr;
    window->AddChildView(view);
    *show = [window, view] {
      window->Show();
      view->RequestFocus();
    };
    popup->NotifyCreated();
    return popup;
  }
  CefRefPtr<CefBrowserImpl> popup =
      make_(client, CefBrowserImpl::Hosting::kNativeWindow, true);
  if (!popup)
    return nullptr;
  popup->view()->resize(size);
  popup->NotifyCreated();
  *show = ShowAndActivate(popup);
  return popup;
}

}  // namespace cef_engine
