// Navigations put to the client (navigation_gate.h).

#include "engine/qt/navigation/navigation_gate.h"

#include "engine/common/request_impl.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/browser/user_activation.h"
#include "engine/qt/core/chromium_schemes.h"
#include "engine/qt/core/origin_text.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/prompts/protocol_prompt_qt.h"
#include "include/cef_client.h"

namespace cef_engine {

NavigationGate::NavigationGate(CefBrowserImpl* browser) : PageRoom(browser) {
  UserActivation::Install();
  page()->AddDecider(this);
}

void NavigationGate::OnAddressChanged(const QUrl&) {
  committed_ = true;
}

bool NavigationGate::AllowNavigation(const QUrl& url,
                                     QWebEnginePage::NavigationType type,
                                     bool is_main_frame) {
  bool server_redirect = false;
  if (is_main_frame) {
    server_redirect =
        type == QWebEnginePage::NavigationTypeRedirect && !committed_;
    committed_ = false;
  }
  CefBrowserImpl* owner = browser();
  if (!owner)
    return true;
  return Accept(owner, url, type, is_main_frame, server_redirect);
}

cef_transition_type_t NavigationGate::TransitionFor(
    QWebEnginePage::NavigationType type,
    bool is_main_frame) {
  unsigned transition = TT_LINK;
  switch (type) {
    case QWebEnginePage::NavigationTypeLinkClicked:
      transition = TT_LINK;
      break;
    case QWebEnginePage::NavigationTypeTyped:
      transition = TT_EXPLICIT;
      break;
    case QWebEnginePage::NavigationTypeFormSubmitted:
      transition = TT_FORM_SUBMIT;
      break;
    case QWebEnginePage::NavigationTypeBackForward:
      transition = TT_LINK | TT_FORWARD_BACK_FLAG;
      break;
    case QWebEnginePage::NavigationTypeReload:
      transition = TT_RELOAD;
      break;
    case QWebEnginePage::NavigationTypeRedirect:
      transition = TT_LINK | TT_SERVER_REDIRECT_FLAG;
      break;
    default:
      transition = is_main_frame ? TT_LINK : TT_AUTO_SUBFRAME;
      break;
  }
  return static_cast<cef_transition_type_t>(transition);
}

bool NavigationGate::Accept(CefBrowserImpl* browser,
                            const QUrl& url,
                            QWebEnginePage::NavigationType type,
                            bool is_main_frame,
                            bool server_redirect) {
  if (browser->IsClosed())
    return false;
  if (url.isValid() && !ChromiumLoadsScheme(url.scheme().toLower())) {
    HandOut(browser, url, is_main_frame ? Asker::kMainFrame : Asker::kSubFrame);
    return false;
  }
  CefRefPtr<CefBrowserImpl> keep(browser);
  CefRefPtr<CefFrame> frame =
      is_main_frame ? browser->GetMainFrame()
                    : new CefFrameImpl(keep, browser->page(), false,
                                       ToCefString(url.toString()));
  cef_transition_type_t transition = TransitionFor(type, is_main_frame);
  if (type == QWebEnginePage::NavigationTypeRedirect && !server_redirect)
    transition =
        static_cast<cef_transition_type_t>(TT_LINK | TT_CLIENT_REDIRECT_FLAG);
  // A URL Qt cannot read (a host with characters no host name has) reaches
  // the client as an empty one, which it refuses.
  CefRefPtr<CefRequest> request = new CefRequestImpl(
      url.isValid() ? ToCefString(url.toString(QUrl::FullyEncoded))
                    : CefString(),
      CefString("GET"), transition);
  QWidget* window = browser->TopLevel();
  const bool user_gesture = UserActivation::IsActive(window);
  const bool cancel = client_calls::OnBeforeBrowse(
      browser, frame, request, user_gesture, server_redirect);
  UserActivation::Answered(window, user_gesture, cancel);
  return !cancel;
}

void NavigationGate::HandOut(CefBrowserImpl* browser,
                             const QUrl& url,
                             Asker asker) {
  // Never without the user's click or key in this window, and one link per
  // gesture: a page cannot fire a stream of them.
  QWidget* window = browser->TopLevel();
  QElapsedTimer input;
  if (!UserActivation::UseForHandOut(window, &input))
    return;
  // The link goes out on that gesture, so it is put down to the frame the
  // gesture went to: Qt 6.4 does not say which frame asked (and a frame's
  // top.location or target=_top link arrives as the main frame's). With
  // no report of the frame since that input, nobody known asked; a
  // sub-frame asking on the main frame's gesture is not the main frame.
  PageQt* shown = browser->page();
  bool gesture_in_main_frame = false;
  QString origin =
      shown ? shown->GestureOriginSince(input, &gesture_in_main_frame)
            : QString();
  if (asker == Asker::kSubFrame && gesture_in_main_frame)
    origin.clear();
  CefRefPtr<CefBrowserImpl> keep(browser);  // The client may close it.
  CefRefPtr<CefRequest> request = new CefRequestImpl(
      ToCefString(url.toString(QUrl::FullyEncoded)), CefString("GET"), TT_LINK);
  const bool allow = client_calls::OnProtocolExecution(
      browser, browser->GetMainFrame(), request, ToCefString(origin));
  PageQt* page = browser->page();
  if (allow && !browser->IsClosed() && page && page->questions().MayAsk())
    ProtocolPromptQt::Ask(browser->profile(), url, origin, browser->TopLevel());
}

}  // namespace cef_engine
