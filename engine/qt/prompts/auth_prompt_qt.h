// Answers a page's HTTP and proxy authentication challenges by asking the
// user, one sign-in box at a time per page, without holding Chromium up.

#ifndef ENGINE_QT_PROMPTS_AUTH_PROMPT_QT_H_
#define ENGINE_QT_PROMPTS_AUTH_PROMPT_QT_H_

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "engine/qt/browser/page_room.h"

class QAuthenticator;

namespace cef_engine {

class SignInAnswers;
class SignInDialogQt;

// A room of the page (page_room.h). Qt hands each challenge over
// synchronously, inside one of Chromium's tasks, with an authenticator that
// must be filled in before the handler returns; Qt 6.4 has already set the
// realm on it, so an authenticator left as it is counts as an answer with empty
// credentials. So:
//  - an answer the user gave for this server and realm since the last
//    challenge (sign_in_answers.h) is given at once;
//  - otherwise the challenge is cancelled (a null authenticator, Qt's
//    "cancelled": Chromium shows the server's own 401/407 page) and the
//    sign-in box asked afterwards, as a non-modal dialog of the page's
//    window. Once answered, a page whose own address was challenged loads
//    it again, unless it has gone elsewhere meanwhile, and that load's
//    challenge takes the answer. A request of any other kind (a frame, an
//    image, a fetch or XMLHttpRequest made by script) gets the server's
//    401/407 now; the answer waits for the next request of that server and
//    realm.
// It keeps answering after its browser has closed: a challenge left
// unanswered would count as empty credentials, so it is still cancelled.
class AuthPromptQt : public PageRoom {
  Q_OBJECT

 public:
  explicit AuthPromptQt(CefBrowserImpl* browser);

 protected:
  // PageRoom methods:
  void OnDetached() override {}

 private:
  // PageObserver methods:
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;

  void OnChallenge(const QUrl& url,
                   QAuthenticator* authenticator,
                   const QString& proxy_host);
  void OnAnswered(bool accepted);

  // The profile's answers (ProfileQt), which outlive every page.
  SignInAnswers& answers_;
  // Owned by the page's window; while it is up.
  QPointer<SignInDialogQt> box_;
  // The challenge the box is for.
  bool box_proxy_ = false;
  QString box_server_;
  QString box_realm_;
  // The page's address to load again once answered; empty when the
  // challenge was not for the page itself.
  QUrl reload_url_;
  int reload_navigation_ = 0;
  // The page's main-frame navigations so far, and the latest one's address.
  int navigations_ = 0;
  QUrl navigation_url_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROMPTS_AUTH_PROMPT_QT_H_
