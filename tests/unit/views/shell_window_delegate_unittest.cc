/*
 * Drives ShellWindowDelegate by hand, calling its callbacks as the engine would, with fake views,
 * browsers and windows around it. The fakes record what they are asked in the one FakeEngine,
 * whose journal keeps the order of calls across objects. Most tests look at one callback, at the
 * answers to CanClose or at who still holds the view. The last one joins the delegate to a
 * ShellClient and follows a close from the window's button to the end of the message loop.
 */
#include "views/shell_window_delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell_client.h"
#include "engine/fake/fake_browser.h"
#include "engine/fake/fake_browser_view.h"
#include "engine/fake/fake_engine.h"
#include "engine/fake/fake_window.h"

namespace {

class ShellWindowDelegateTest : public testing::Test {
 protected:
  // The engine is shared by the whole process, so it is reset before the fakes are made and again
  // in TearDown; calls left by one test would otherwise show up in another's journal.
  void SetUp() override {
    FakeEngine::Get().Reset();
    view_ = new FakeBrowserView();
    browser_ = new FakeBrowser();
    // CanClose reaches the browser through the view, so answers and counters set on browser_'s
    // host apply to delegates built on view_.
    view_->set_browser(browser_);
    window_ = new FakeWindow();
  }
  void TearDown() override { FakeEngine::Get().Reset(); }

  FakeEngine& engine() { return FakeEngine::Get(); }

  CefRefPtr<FakeBrowserView> view_;
  CefRefPtr<FakeBrowser> browser_;
  CefRefPtr<FakeWindow> window_;
};

TEST_F(ShellWindowDelegateTest, PrefersEightHundredBySixHundred) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view_);
  EXPECT_EQ(CefSize(800, 600), delegate->GetPreferredSize(window_));
  // The size does not depend on the view passed, so null is accepted.
  EXPECT_EQ(CefSize(800, 600), delegate->GetPreferredSize(nullptr));
  // Minimum and maximum stay unconstrained.
  EXPECT_TRUE(delegate->GetMinimumSize(window_).IsEmpty());
  EXPECT_TRUE(delegate->GetMaximumSize(window_).IsEmpty());
}

TEST_F(ShellWindowDelegateTest, KeepsAFramedResizableWindow) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view_);
  // ShellWindowDelegate overrides none of these four, so the answers are the defaults it inherits.
  EXPECT_FALSE(delegate->IsFrameless(window_));
  EXPECT_TRUE(delegate->CanResize(window_));
  EXPECT_TRUE(delegate->CanMaximize(window_));
  EXPECT_TRUE(delegate->CanMinimize(window_));
}

TEST_F(ShellWindowDelegateTest, OnWindowCreatedAddsShowsThenFocusesTheView) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view_);

  delegate->OnWindowCreated(window_);

  // The whole journal is compared, so an extra engine call fails the test just as a changed order
  // does.
  const std::vector<std::string> expected = {
      "CefWindow::AddChildView", "CefWindow::Show", "CefView::RequestFocus"};
  EXPECT_EQ(expected, engine().journal());
  // ASSERT rather than EXPECT: the next line indexes the list and must not run when it is empty.
  ASSERT_EQ(1u, window_->child_views().size());
  EXPECT_EQ(static_cast<CefView*>(view_.get()), window_->child_views()[0]);
  EXPECT_EQ(1, view_->request_focus_calls());
  // The title is the client's business.
  EXPECT_TRUE(window_->titles().empty());
}

TEST_F(ShellWindowDelegateTest, CanCloseAsksTheBrowser) {
  struct {
    const char* name;
    bool has_browser;
    bool try_close_answer;
    bool expected;
  } const kCases[] = {
      {"no browser", false, false, true},
      {"browser agrees", true, true, true},
      {"browser still closing", true, false, false},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    browser_->host()->set_try_close_answer(test.try_close_answer);
    // A fresh view for each row, since the fixture's view_ already has a browser and could not
    // stand for the first case.
    CefRefPtr<FakeBrowserView> view = new FakeBrowserView();
    if (test.has_browser)
      view->set_browser(browser_);
    // The rows share browser_, whose counter keeps growing: it goes from 0 to 1 in the second row
    // and from 1 to 2 in the third. The difference is 1 each time.
    const int calls_before = browser_->host()->try_close_browser_calls();
    CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view);

    EXPECT_EQ(test.expected, delegate->CanClose(window_));

    EXPECT_EQ(test.has_browser ? 1 : 0,
              browser_->host()->try_close_browser_calls() - calls_before);
    // Closing is the engine's work; the window is not touched.
    EXPECT_TRUE(window_->calls().empty());
  }
}

TEST_F(ShellWindowDelegateTest, CanCloseAsksAgainEveryTime) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view_);
  // The answer changes under the same delegate: a remembered refusal would fail the second check,
  // and a count of 2 shows that both calls reached the host.
  browser_->host()->set_try_close_answer(false);
  EXPECT_FALSE(delegate->CanClose(window_));
  browser_->host()->set_try_close_answer(true);
  EXPECT_TRUE(delegate->CanClose(window_));
  EXPECT_EQ(2, browser_->host()->try_close_browser_calls());
}

TEST_F(ShellWindowDelegateTest, OnWindowDestroyedReleasesTheView) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view_);
  delegate->OnWindowCreated(window_);
  // Shows that view_ is not the sole reference yet; without this the check after OnWindowDestroyed
  // could pass with nothing released.
  ASSERT_FALSE(view_->HasOneRef());

  delegate->OnWindowDestroyed(window_);

  // Only this test's reference is left, though the delegate lives on.
  EXPECT_TRUE(view_->HasOneRef());
  EXPECT_TRUE(delegate->HasOneRef());
  // Asked after the view is gone, it lets the window close.
  EXPECT_TRUE(delegate->CanClose(window_));
  // With the view released, CanClose has no way to the browser and answers true by itself, so the
  // host's counter stays at 0.
  EXPECT_EQ(0, browser_->host()->try_close_browser_calls());
}

TEST_F(ShellWindowDelegateTest, DestructionReleasesAViewStillHeld) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(view_);
  ASSERT_FALSE(view_->HasOneRef());
  // Drops the last reference to the delegate, which destroys it without OnWindowDestroyed having
  // been called; its member must then let go of the view.
  delegate = nullptr;
  EXPECT_TRUE(view_->HasOneRef());
}

TEST_F(ShellWindowDelegateTest, WithoutAViewLetsTheWindowClose) {
  CefRefPtr<ShellWindowDelegate> delegate = new ShellWindowDelegate(nullptr);

  // Returns before touching the window, as there is no view to add or focus.
  delegate->OnWindowCreated(window_);
  EXPECT_TRUE(delegate->CanClose(window_));
  delegate->OnWindowDestroyed(window_);
  EXPECT_EQ(CefSize(800, 600), delegate->GetPreferredSize(window_));
}

// The whole close of a window in Views mode, with the engine's answers:
// the close button asks the page first, and the window goes only once the
// page agreed; the close then comes round again and ends the browser and
// the run.
TEST_F(ShellWindowDelegateTest, ClosingTheWindowWaitsForThePage) {
  struct {
    const char* name;
    bool page_agrees;
  } const kCases[] = {{"page agrees", true}, {"page keeps it", false}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    // SetUp runs once for the test, not once per row. Without this the second row would find the
    // first row's window at index 0 and its quit already counted.
    engine().Reset();
    CefRefPtr<ShellClient> client = new ShellClient(/*views_mode=*/true);
    CefRefPtr<CefBrowserView> view = CefBrowserView::CreateBrowserView(
        client, "http://127.0.0.1/", CefBrowserSettings(), nullptr, nullptr,
        nullptr);
    CefRefPtr<CefBrowser> browser = view->GetBrowser();
    // An unchecked cast, which relies on the fake engine's browsers being FakeBrowser objects.
    CefRefPtr<FakeBrowserHost> host =
        static_cast<FakeBrowser*>(browser.get())->host();
    client->OnAfterCreated(browser);
    CefRefPtr<CefWindow> window =
        CefWindow::CreateTopLevelWindow(new ShellWindowDelegate(view));
    // The test calls OnWindowCreated itself, on the delegate recorded with the window; the reset
    // above makes entry 0 the window just created.
    engine().create_top_level_window_calls()[0].delegate->OnWindowCreated(
        window);

    window->Close();  // The close button.

    EXPECT_FALSE(window->IsClosed()) << "closed before the page agreed";
    EXPECT_TRUE(host->close_requested()) << "the page was not asked";
    EXPECT_EQ(0, engine().quit_message_loop_calls());

    if (test.page_agrees) {
      host->AgreeToClose();
      EXPECT_TRUE(window->IsClosed());
      EXPECT_TRUE(host->closed());
      EXPECT_EQ(1, engine().quit_message_loop_calls());
    } else {
      host->DeclineClose();
      EXPECT_FALSE(window->IsClosed());
      EXPECT_FALSE(host->closed());
      EXPECT_EQ(0, engine().quit_message_loop_calls());
      // The next close asks the page again.
      window->Close();
      EXPECT_FALSE(window->IsClosed());
      EXPECT_TRUE(host->close_requested());
      host->AgreeToClose();
      EXPECT_TRUE(window->IsClosed());
      EXPECT_EQ(1, engine().quit_message_loop_calls());
    }
    // Both rows end with a single quit: the first after its only close, the second after the
    // refused close and the repeated one.
    EXPECT_EQ(1, engine().CountInJournal("CefQuitMessageLoop"));
  }
}

}  // namespace
