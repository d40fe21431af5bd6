// Answers a page's HTTP and proxy authentication challenges by asking the
// user, one sign-in box per challenge.

#ifndef ENGINE_QT_BUILTIN_AUTH_PROMPT_QT_H_
#define ENGINE_QT_BUILTIN_AUTH_PROMPT_QT_H_

#include <QObject>
#include <QString>
#include <QUrl>

class QAuthenticator;

namespace cef_engine {

class PageQt;

// A child of its page. Qt hands each challenge over synchronously, with an
// authenticator that must be filled in before the handler returns; Qt 6.4
// has already set the realm on it, so an authenticator left as it is counts
// as an answer with empty credentials (and Chromium then retries until it
// gives up). Cancelling therefore resets it to a null one, which is Qt's
// "cancelled": Chromium then shows the server's own 401/407 page.
class AuthPromptQt : public QObject {
  Q_OBJECT

 public:
  explicit AuthPromptQt(PageQt* page);

 private:
  void Ask(const QUrl& url, QAuthenticator* authenticator,
           const QString& proxy_host);

  PageQt* const page_;  // Owns this.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BUILTIN_AUTH_PROMPT_QT_H_
