#include "engine/qt/core/title_tracker.h"

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

using Kind = TitleTracker::Step::Kind;

const QUrl kPage(QStringLiteral("http://127.0.0.1:8000/untitled.html"));

TEST(TitleTrackerTest, MayBeUrlTextWhenTheTitleHoldsTheHost) {
  struct Case {
    const char* title;
    const char* url;
    bool may_be_url_text;
  };
  const Case cases[] = {
      {"127.0.0.1:8000/untitled.html", "http://127.0.0.1:8000/untitled.html",
       true},
      {"My page", "http://127.0.0.1:8000/a.html", false},
      {"", "http://127.0.0.1:8000/a.html", false},
      {"anything", "data:text/html,x", true},  // No host: cannot tell.
      {"EXAMPLE.test/x", "http://example.test/x", true},
      // An IDN host: its ACE form counts too.
      {"xn--bcher-kva.test", "http://b\xc3\xbc\x63her.test/", true},
      // Chromium shows it in Unicode, even under a top-level domain Qt
      // itself would leave in punycode, and however the URL was typed.
      {"b\xc3\xbc\x63her.invalid:8000/p.html",
       "http://b\xc3\xbc\x63her.invalid:8000/p.html", true},
      {"b\xc3\xbc\x63her.invalid/", "http://xn--bcher-kva.invalid/", true},
      {"B\xc3\x9c\x43HER.invalid/", "http://b\xc3\xbc\x63her.invalid/", true},
      // A mixed-script host Chromium keeps in punycode.
      {"xn--pple-43d.invalid/", "http://\xd0\xb0pple.invalid/", true},
      {"B\xc3\xbc\x63her", "http://b\xc3\xbc\x63her.invalid/", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(c.may_be_url_text,
              TitleTracker::MayBeUrlText(QString::fromUtf8(c.title),
                                         QUrl(QString::fromUtf8(c.url))));
  }
}

TEST(TitleTrackerTest, RealTitleIsReportedAtOnceAndOnlyWhenItChanges) {
  TitleTracker tracker;
  TitleTracker::Step step =
      tracker.OnTitleChanged(QStringLiteral("One"), kPage);
  EXPECT_EQ(Kind::kReport, step.kind);
  EXPECT_EQ(QStringLiteral("One"), step.title);
  EXPECT_EQ(Kind::kNothing,
            tracker.OnTitleChanged(QStringLiteral("One"), kPage).kind);
  step = tracker.OnTitleChanged(QStringLiteral("Two"), kPage);
  EXPECT_EQ(Kind::kReport, step.kind);
  EXPECT_EQ(QStringLiteral("Two"), step.title);
}

TEST(TitleTrackerTest, StandInOutsideALoadIsReadFromTheDocument) {
  TitleTracker tracker;
  const QString stand_in = QStringLiteral("127.0.0.1:8000/untitled.html");
  const TitleTracker::Step read = tracker.OnTitleChanged(stand_in, kPage);
  ASSERT_EQ(Kind::kReadDocument, read.kind);
  EXPECT_EQ(stand_in, read.title);
  // The document has no title: the window shows none.
  const QString none;
  const TitleTracker::Step report =
      tracker.OnDocumentTitle(read.request, &none, read.title);
  EXPECT_EQ(Kind::kReport, report.kind);
  EXPECT_EQ(QString(), report.title);
}

TEST(TitleTrackerTest, RendererGoneKeepsChromiumsTitle) {
  TitleTracker tracker;
  const QString stand_in = QStringLiteral("127.0.0.1:8000/untitled.html");
  const TitleTracker::Step read = tracker.OnTitleChanged(stand_in, kPage);
  const TitleTracker::Step report =
      tracker.OnDocumentTitle(read.request, nullptr, read.title);
  EXPECT_EQ(Kind::kReport, report.kind);
  EXPECT_EQ(stand_in, report.title);
}

TEST(TitleTrackerTest, NewerChangeMakesAReadStale) {
  TitleTracker tracker;
  const TitleTracker::Step read = tracker.OnTitleChanged(
      QStringLiteral("127.0.0.1:8000/untitled.html"), kPage);
  ASSERT_EQ(Kind::kReadDocument, read.kind);
  EXPECT_EQ(Kind::kReport,
            tracker.OnTitleChanged(QStringLiteral("Named"), kPage).kind);
  const QString old = QStringLiteral("old");
  EXPECT_EQ(Kind::kNothing,
            tracker.OnDocumentTitle(read.request, &old, read.title).kind);
}

TEST(TitleTrackerTest, StandInDuringALoadWaitsForTheLoadsEnd) {
  for (const bool succeeded : {true, false}) {
    SCOPED_TRACE(succeeded ? "succeeded" : "failed");
    TitleTracker tracker;
    tracker.OnLoadStarted();
    const QString stand_in = QStringLiteral("127.0.0.1:8000/untitled.html");
    EXPECT_EQ(Kind::kNothing, tracker.OnTitleChanged(stand_in, kPage).kind);
    const TitleTracker::Step step =
        tracker.OnLoadEnded(succeeded, stand_in, kPage);
    EXPECT_EQ(Kind::kReadDocument, step.kind);
  }
}

TEST(TitleTrackerTest, LoadEndAsksAgainOnlyAfterSuccessOrADeferral) {
  TitleTracker tracker;
  ASSERT_EQ(Kind::kReport,
            tracker.OnTitleChanged(QStringLiteral("Same"), kPage).kind);
  // Chromium says nothing when the next document has the same title; the
  // end of a successful load checks, and an unchanged title is not
  // reported twice.
  tracker.OnLoadStarted();
  EXPECT_EQ(Kind::kNothing,
            tracker.OnLoadEnded(true, QStringLiteral("Same"), kPage).kind);
  tracker.OnLoadStarted();
  const TitleTracker::Step renamed =
      tracker.OnLoadEnded(true, QStringLiteral("Other"), kPage);
  EXPECT_EQ(Kind::kReport, renamed.kind);
  EXPECT_EQ(QStringLiteral("Other"), renamed.title);
  // A failed load with nothing deferred leaves the title alone.
  tracker.OnLoadStarted();
  EXPECT_EQ(Kind::kNothing,
            tracker.OnLoadEnded(false, QStringLiteral("Third"), kPage).kind);
}

TEST(TitleTrackerTest, FirstTitleIsReportedEvenWhenEmpty) {
  TitleTracker tracker;
  const TitleTracker::Step read = tracker.OnTitleChanged(
      QStringLiteral("127.0.0.1:8000/untitled.html"), kPage);
  const QString none;
  EXPECT_EQ(Kind::kReport,
            tracker.OnDocumentTitle(read.request, &none, read.title).kind);
  // Reported once; the same empty title again is not news.
  const TitleTracker::Step again = tracker.OnTitleChanged(
      QStringLiteral("127.0.0.1:8000/untitled.html"), kPage);
  EXPECT_EQ(Kind::kNothing,
            tracker.OnDocumentTitle(again.request, &none, again.title).kind);
}

}  // namespace
}  // namespace cef_engine
