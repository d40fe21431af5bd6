// Routes authentication challenges of one page to the sign-in box
// (auth_prompt_qt.h).

#include "engine/qt/prompts/auth_prompt_qt.h"

#include <QAuthenticator>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/origin_text.h"
#include "engine/qt/core/sign_in_answers.h"
#include "engine/qt/process/profile_qt.h"
#include "engine/qt/prompts/sign_in_dialog_qt.h"

namespace cef_engine {

namespace {

QUrl WithoutFragment(const QUrl& url) {
  return url.adjusted(QUrl::RemoveFragment);
}

}  // namespace

AuthPromptQt::AuthPromptQt(CefBrowserImpl* browser)
    : PageRoom(browser), answers_(browser->profile()->sign_in_answers()) {
  PageQt* page = this->page();
  // Direct connections: the authenticator lives on Qt's stack only for the
  // duration of the signal.
  connect(
      page, &QWebEnginePage::authenticationRequired, this,
      [this](const QUrl& url, QAuthenticator* authenticator) {
        OnChallenge(url, authenticator, QString());
      },
      Qt::DirectConnection);
  connect(
      page, &QWebEnginePage::proxyAuthenticationRequired, this,
      [this](const QUrl& url, QAuthenticator* authenticator,
             const QString& proxy_host) {
        OnChallenge(url, authenticator, proxy_host);
      },
      Qt::DirectConnection);
}

void AuthPromptQt::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    ++navigations_;
    navigation_url_ = WithoutFragment(info.url());
  }
}

void AuthPromptQt::OnChallenge(const QUrl& url,
                               QAuthenticator* authenticator,
                               const QString& proxy_host) {
  const bool proxy = !proxy_host.isEmpty();
  const QString server = proxy ? proxy_host : OriginText(url);
  const QString realm = authenticator->realm();
  if (std::optional<SignInAnswers::Credentials> answer =
          answers_.Take(proxy, server, realm)) {
    authenticator->setUser(answer->user);
    authenticator->setPassword(answer->password);
    return;
  }
  *authenticator = QAuthenticator();  // Null: Qt's "cancelled".

  const bool own_address = WithoutFragment(url) == navigation_url_;
  if (box_) {
    // One box at a time: its answer covers this challenge too when it is
    // for the same server and realm.
    if (own_address && proxy == box_proxy_ && server == box_server_ &&
        realm == box_realm_) {
      reload_url_ = url;
      reload_navigation_ = navigations_;
    }
    return;
  }
  QWebEngineView* view = QWebEngineView::forPage(page());
  if (!view || !page()->questions().MayAsk())
    return;
  box_proxy_ = proxy;
  box_server_ = server;
  box_realm_ = realm;
  reload_url_ = own_address ? url : QUrl();
  reload_navigation_ = navigations_;
  // A dialog of the page's window: it goes when the window does.
  box_ = new SignInDialogQt(server, realm, proxy, view->window());
  MakeNonModal(box_, BoxLife::kOwnedByCaller);
  connect(box_, &QDialog::finished, this,
          [this](int result) { OnAnswered(result == QDialog::Accepted); });
  // Queued: Qt's challenge signal returns first, with the cancellation.
  QMetaObject::invokeMethod(
      box_, [box = box_] { ShowInFront(box); }, Qt::QueuedConnection);
}

void AuthPromptQt::OnAnswered(bool accepted) {
  SignInDialogQt* box = box_;
  box_ = nullptr;
  if (!box)
    return;
  if (accepted) {
    answers_.Remember(box_proxy_, box_server_, box_realm_,
                      {box->user(), box->password()});
  }
  box->deleteLater();
  // The page asks for its own address again, unless it has gone on to
  // another page meanwhile.
  if (!accepted || reload_url_.isEmpty() || !page()->questions().MayAsk() ||
      navigations_ != reload_navigation_) {
    return;
  }
  const QUrl url = reload_url_;
  reload_url_.clear();
  if (WithoutFragment(page()->url()) == WithoutFragment(url))
    page()->triggerAction(QWebEnginePage::Reload);  // Keeps a form's data.
  else
    page()->load(url);
}

}  // namespace cef_engine
