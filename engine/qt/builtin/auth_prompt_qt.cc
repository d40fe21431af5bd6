// Routes authentication challenges of one page to the sign-in box.

#include "engine/qt/builtin/auth_prompt_qt.h"

#include <QAuthenticator>
#include <QPointer>
#include <QWebEngineView>

#include "engine/qt/browser/page_qt.h"
#include "engine/qt/builtin/sign_in_dialog_qt.h"

namespace cef_engine {

AuthPromptQt::AuthPromptQt(CefBrowserImpl* browser) : PageObserver(browser) {
  // Direct connections: the authenticator lives on Qt's stack only for the
  // duration of the signal.
  connect(page(), &QWebEnginePage::authenticationRequired, this,
          [this](const QUrl& url, QAuthenticator* authenticator) {
            // The empty proxy host tells Ask that the server itself wants the credentials.
            Ask(url, authenticator, QString());
          },
          Qt::DirectConnection);
  connect(page(), &QWebEnginePage::proxyAuthenticationRequired, this,
          [this](const QUrl& url, QAuthenticator* authenticator,
                 const QString& proxy_host) {
            Ask(url, authenticator, proxy_host);
          },
          Qt::DirectConnection);
}

// Runs inside Qt's signal and has to settle the authenticator before returning: it is either
// filled with the user's answer or reset. A page without a view, or one that may not ask now,
// takes the same path as a cancelled box.
void AuthPromptQt::Ask(const QUrl& url, QAuthenticator* authenticator,
                       const QString& proxy_host) {
  const bool proxy = !proxy_host.isEmpty();
  QWebEngineView* view = QWebEngineView::forPage(page());
  const bool may_ask = view && page()->MayAsk();
  bool accepted = false;
  QString user;
  QString password;
  if (may_ask) {
    // Cuts the URL down to scheme, host and any port, so the box names who is asking without
    // showing the path, the query or a user name embedded in the URL.
    QString server = proxy ? proxy_host
                           : url.toString(QUrl::RemoveUserInfo |
                                          QUrl::RemovePath | QUrl::RemoveQuery |
                                          QUrl::RemoveFragment |
                                          QUrl::StripTrailingSlash);
    // The box is a child of the window, which can be deleted while the box is up; the guarded
    // pointer then turns null.
    QPointer<SignInDialogQt> box = new SignInDialogQt(
        server, authenticator->realm(), proxy, view->window());
    // The box is tested after AskUser returns, so an accepted result whose box is gone still
    // counts as cancelled.
    accepted = page()->AskUser(box) == QDialog::Accepted && box;
    if (accepted) {
      user = box->user();
      password = box->password();
    }
    // User and password were copied out above, because the box goes here. Deleting a null pointer
    // does nothing.
    delete box;
  }
  if (!accepted) {
    *authenticator = QAuthenticator();  // Null: Qt's "cancelled".
    return;
  }
  authenticator->setUser(user);
  authenticator->setPassword(password);
}

}  // namespace cef_engine
