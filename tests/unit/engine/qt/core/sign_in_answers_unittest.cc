#include "engine/qt/core/sign_in_answers.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

TEST(SignInAnswersTest, AnAnswerIsHandedOutOnceToItsOwnAsker) {
  SignInAnswers answers;
  const QString site = QStringLiteral("http://127.0.0.1:8000");
  const QString realm = QStringLiteral("Fixture realm");
  answers.Remember(false, site, realm, {"alice", "s3cret"});

  // Other askers get nothing: another realm, another origin, a proxy of
  // the same name.
  EXPECT_FALSE(answers.Take(false, site, QStringLiteral("other")));
  EXPECT_FALSE(
      answers.Take(false, QStringLiteral("http://127.0.0.1:8001"), realm));
  EXPECT_FALSE(answers.Take(true, site, realm));

  std::optional<SignInAnswers::Credentials> taken =
      answers.Take(false, site, realm);
  ASSERT_TRUE(taken);
  EXPECT_EQ(QStringLiteral("alice"), taken->user);
  EXPECT_EQ(QStringLiteral("s3cret"), taken->password);
  // Once only: a wrong answer is not sent again.
  EXPECT_FALSE(answers.Take(false, site, realm));

  // A later answer replaces an earlier one.
  answers.Remember(true, QStringLiteral("proxy:3128"), realm, {"a", "1"});
  answers.Remember(true, QStringLiteral("proxy:3128"), realm, {"b", "2"});
  taken = answers.Take(true, QStringLiteral("proxy:3128"), realm);
  ASSERT_TRUE(taken);
  EXPECT_EQ(QStringLiteral("b"), taken->user);
}

}  // namespace
}  // namespace cef_engine
