// What the user entered in sign-in boxes, kept in memory until Chromium
// asks for it. QtCore only.

#ifndef ENGINE_QT_CORE_SIGN_IN_ANSWERS_H_
#define ENGINE_QT_CORE_SIGN_IN_ANSWERS_H_

#include <map>
#include <optional>
#include <tuple>

#include <QString>

namespace cef_engine {

// Qt 6.4 wants a sign-in answer before its challenge signal returns, and a
// box asked there would hold one of Chromium's tasks (and every window)
// until answered. So a challenge with no answer at hand is cancelled, the
// box asked afterwards, and its answer kept here for the challenge the next
// load meets. Each answer is handed out once: one that fails makes
// Chromium ask again, and the user is asked again rather than the same
// wrong answer sent for ever. A correct one is then in Chromium's own
// cache for the rest of the run. Never written to disk or logged.
class SignInAnswers {
 public:
  struct Credentials {
    QString user;
    QString password;
  };

  // `server` is the origin (scheme, host, port) of a site, or the host of
  // a proxy; `realm` the server's realm.
  void Remember(bool proxy,
                const QString& server,
                const QString& realm,
                Credentials credentials);
  // The answer for this asker, removed as it is handed out.
  std::optional<Credentials> Take(bool proxy,
                                  const QString& server,
                                  const QString& realm);

 private:
  using Key = std::tuple<bool, QString, QString>;
  std::map<Key, Credentials> answers_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_SIGN_IN_ANSWERS_H_
