// Sign-in answers waiting for their challenge (sign_in_answers.h).

#include "engine/qt/core/sign_in_answers.h"

#include <utility>

namespace cef_engine {

void SignInAnswers::Remember(bool proxy,
                             const QString& server,
                             const QString& realm,
                             Credentials credentials) {
  // A later answer for the same proxy flag, server and realm replaces the one held, so a key has
  // at most one.
  answers_[Key(proxy, server, realm)] = std::move(credentials);
}

std::optional<SignInAnswers::Credentials>
SignInAnswers::Take(bool proxy, const QString& server, const QString& realm) {
  auto found = answers_.find(Key(proxy, server, realm));
  if (found == answers_.end())
    return std::nullopt;
  // Moved out before the erase, which destroys the entry and invalidates `found`.
  Credentials credentials = std::move(found->second);
  answers_.erase(found);
  return credentials;
}

}  // namespace cef_engine
