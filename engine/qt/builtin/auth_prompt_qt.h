// Answers a page's HTTP and proxy authentication challenges by asking the
// user, one sign-in box per challenge.

#ifndef ENGINE_QT_BUILTIN_AUTH_PROMPT_QT_H_
#define ENGINE_QT_BUILTIN_AUTH_PROMPT_QT_H_

#include <QObject>
#include <QString>
#include <QUrl>

#include "engine/qt/browser/page_observer.h"

class QAuthenticator;

namespace cef_engine {

// A room of the page (page_observer.h). Qt hands each challenge over synchronously, with an
// authenticator that must be filled in before the handler returns; Qt 6.4
// has already set the realm on it, so an authenticator left as it is counts
// as an answer with empty credentials (and Chromium then retries until it
// gives up). Cancelling therefore resets it to a null one, which is Qt's
// "cancelled": Chromium then shows the server's own 401/407 page.
// It keeps answering after the browser has closed: a challenge left
// unanswered would be taken for empty credentials, so it is cancelled.
class AuthPromptQt : public PageObserver {
  Q_OBJECT

 public:
  explicit AuthPromptQt(CefBrowserImpl* browser);

 protected:
  // PageObserver methods:
  void OnDetached() override {}

 private:
  void Ask(const QUrl& url, QAuthenticator* authenticator,
           const QString& proxy_host);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BUILTIN_AUTH_PROMPT_QT_H_
