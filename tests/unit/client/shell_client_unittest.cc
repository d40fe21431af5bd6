#include "client/shell_client.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/common/request_impl.h"
#include "engine/fake/fake_before_download_callback.h"
#include "engine/fake/fake_browser.h"
#include "engine/fake/fake_browser_view.h"
#include "engine/fake/fake_download_item.h"
#include "engine/fake/fake_engine.h"
#include "engine/fake/fake_frame.h"
#include "engine/fake/fake_window.h"

namespace {

class ShellClientTest : public testing::Test {
 protected:
  void SetUp() override { FakeEngine::Get().Reset(); }
  void TearDown() override { FakeEngine::Get().Reset(); }

  FakeEngine& engine() { return FakeEngine::Get(); }
};

// Registry, close and quit.

constexpr int kUnlisted = -1;

// One OnBeforeClose: a browser by creation index (or kUnlisted for one the
// client never saw), reported through the handle OnAfterCreated received or
// through another handle to the same browser.
struct Close {
  int browser;
  bool other_handle;
  // CefQuitMessageLoop calls made so far, after this close.
  int quits_after;
};

struct CloseSequence {
  const char* name;
  int browsers;
  std::vector<Close> closes;
};

const CloseSequence kCloseSequences[] = {
    {"only browser", 1, {{0, false, 1}}},
    {"main window first, popup last", 2, {{0, false, 0}, {1, false, 1}}},
    {"reverse creation order", 2, {{1, false, 0}, {0, false, 1}}},
    {"middle one first", 3, {{1, false, 0}, {2, false, 0}, {0, false, 1}}},
    {"through other handles", 2, {{0, true, 0}, {1, true, 1}}},
    {"unlisted while others listed", 1, {{kUnlisted, false, 0}, {0, false, 1}}},
    {"unlisted after the last", 1, {{0, false, 1}, {kUnlisted, false, 2}}},
    {"closed one again",
     2,
     {{0, false, 0}, {0, false, 0}, {1, false, 1}, {0, false, 2}}},
    {"unlisted before any browser", 0, {{kUnlisted, false, 1}}},
};

TEST_F(ShellClientTest, OnBeforeCloseUnlistsAndQuitsWhenNoneIsLeft) {
  for (const bool views_mode : {false, true}) {
    for (const CloseSequence& sequence : kCloseSequences) {
      SCOPED_TRACE(testing::Message()
                   << sequence.name << ", views mode " << views_mode);
      engine().Reset();
      CefRefPtr<ShellClient> client = new ShellClient(views_mode);
      std::vector<CefRefPtr<FakeBrowser>> browsers;
      for (int i = 0; i < sequence.browsers; ++i) {
        browsers.push_back(new FakeBrowser());
        client->OnAfterCreated(browsers.back());
      }

      std::set<int> closed;
      for (size_t step = 0; step < sequence.closes.size(); ++step) {
        SCOPED_TRACE(testing::Message() << "close #" << step);
        const Close& close = sequence.closes[step];
        CefRefPtr<FakeBrowser> handle;
        if (close.browser == kUnlisted)
          handle = new FakeBrowser();
        else if (close.other_handle)
          handle = browsers[close.browser]->NewHandle();
        else
          handle = browsers[close.browser];
        client->OnBeforeClose(handle);
        handle = nullptr;
        if (close.browser != kUnlisted)
          closed.insert(close.browser);

        EXPECT_EQ(close.quits_after, engine().quit_message_loop_calls());
        // The list holds one reference to each open browser, none to a
        // closed one.
        for (int i = 0; i < sequence.browsers; ++i) {
          EXPECT_EQ(closed.count(i) != 0, browsers[i]->HasOneRef())
              << "browser " << i;
        }
      }
    }
  }
}

// The window a second start brings back: the main one while open, then
// the newest open one. Browsers by creation index; kUnlisted for none.
TEST_F(ShellClientTest, BrowserToActivateIsTheMainOneOrTheNewest) {
  const struct {
    const char* name;
    int browsers;
    std::vector<int> closed;
    int expected;
  } kCases[] = {
      {"none yet", 0, {}, kUnlisted},
      {"main only", 1, {}, 0},
      {"main and popups", 3, {}, 0},
      {"main closed, popups open", 3, {0}, 2},
      {"main and newest closed", 3, {0, 2}, 1},
      {"newest popup closed, main open", 3, {2}, 0},
      {"all closed", 2, {0, 1}, kUnlisted},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    CefRefPtr<ShellClient> client = new ShellClient(false);
    std::vector<CefRefPtr<FakeBrowser>> browsers;
    for (int i = 0; i < test.browsers; ++i) {
      browsers.push_back(new FakeBrowser());
      client->OnAfterCreated(browsers.back());
    }
    for (int i : test.closed)
      client->OnBeforeClose(browsers[i]);

    CefRefPtr<CefBrowser> chosen = client->GetBrowserToActivate();
    if (test.expected == kUnlisted)
      EXPECT_EQ(nullptr, chosen.get());
    else
      EXPECT_TRUE(browsers[test.expected]->IsSame(chosen));
  }
}

// Once the main browser has closed, no later browser becomes the main one.
TEST_F(ShellClientTest, MainBrowserIsTheFirstEverServed) {
  CefRefPtr<ShellClient> client = new ShellClient(false);
  CefRefPtr<FakeBrowser> main = new FakeBrowser();
  CefRefPtr<FakeBrowser> popup = new FakeBrowser();
  CefRefPtr<FakeBrowser> later = new FakeBrowser();
  client->OnAfterCreated(main);
  client->OnAfterCreated(popup);
  client->OnBeforeClose(main);
  client->OnAfterCreated(later);
  EXPECT_TRUE(later->IsSame(client->GetBrowserToActivate()));
  client->OnBeforeClose(later);
  EXPECT_TRUE(popup->IsSame(client->GetBrowserToActivate()));
}

TEST_F(ShellClientTest, DoCloseAlwaysLetsTheCloseProceed) {
  for (const bool views_mode : {false, true}) {
    SCOPED_TRACE(testing::Message() << "views mode " << views_mode);
    CefRefPtr<ShellClient> client = new ShellClient(views_mode);
    CefRefPtr<FakeBrowser> listed = new FakeBrowser();
    CefRefPtr<FakeBrowser> unlisted = new FakeBrowser();
    client->OnAfterCreated(listed);

    EXPECT_FALSE(client->DoClose(listed));
    EXPECT_FALSE(client->DoClose(unlisted));
    // Nothing closes until OnBeforeClose.
    EXPECT_FALSE(listed->HasOneRef());
    EXPECT_EQ(0, engine().quit_message_loop_calls());
  }
}

// A page in a native window that agrees to go: the engine asks the client
// (DoClose), then ends the browser, and the last one ends the run.
TEST_F(ShellClientTest, NativeCloseEndsTheBrowserOnceThePageAgrees) {
  CefRefPtr<ShellClient> client = new ShellClient(/*views_mode=*/false);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  browser->host()->set_client(client);
  client->OnAfterCreated(browser);

  EXPECT_FALSE(browser->host()->TryCloseBrowser());
  EXPECT_FALSE(browser->host()->TryCloseBrowser());
  EXPECT_EQ(0, engine().quit_message_loop_calls());

  browser->host()->AgreeToClose();

  EXPECT_TRUE(browser->host()->closed());
  EXPECT_TRUE(browser->HasOneRef());
  EXPECT_EQ(1, engine().quit_message_loop_calls());
  EXPECT_TRUE(browser->host()->TryCloseBrowser());
}

TEST_F(ShellClientTest, ReleasesBrowsersStillListedWhenDestroyed) {
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  CefRefPtr<ShellClient> client = new ShellClient(false);
  client->OnAfterCreated(browser);
  ASSERT_FALSE(browser->HasOneRef());

  client = nullptr;
  EXPECT_TRUE(browser->HasOneRef());
  EXPECT_EQ(0, engine().quit_message_loop_calls());
}

TEST_F(ShellClientTest, HandlerGettersReturnTheClientItself) {
  CefRefPtr<ShellClient> client = new ShellClient(false);
  EXPECT_EQ(static_cast<CefDisplayHandler*>(client.get()),
            client->GetDisplayHandler().get());
  EXPECT_EQ(static_cast<CefDownloadHandler*>(client.get()),
            client->GetDownloadHandler().get());
  EXPECT_EQ(static_cast<CefLifeSpanHandler*>(client.get()),
            client->GetLifeSpanHandler().get());
  EXPECT_EQ(static_cast<CefLoadHandler*>(client.get()),
            client->GetLoadHandler().get());
}

// Downloads.

TEST_F(ShellClientTest, OnBeforeDownloadOpensTheSaveDialogWithTheName) {
  const std::u16string kNames[] = {u"report.csv",
                                   u"r\u00e9sum\u00e9 \U0001F600.pdf", u""};
  for (const bool views_mode : {false, true}) {
    for (const std::u16string& name : kNames) {
      SCOPED_TRACE(testing::Message() << "name \"" << CefString(name).ToString()
                                      << "\", views mode " << views_mode);
      engine().Reset();
      CefRefPtr<ShellClient> client = new ShellClient(views_mode);
      CefRefPtr<FakeBrowser> browser = new FakeBrowser();
      client->OnAfterCreated(browser);
      CefRefPtr<FakeBeforeDownloadCallback> callback =
          new FakeBeforeDownloadCallback();

      client->OnBeforeDownload(browser,
                               new FakeDownloadItem("http://x.test/file", name),
                               name, callback);

      ASSERT_EQ(1u, callback->continue_calls().size());
      EXPECT_EQ(name, callback->continue_calls()[0].download_path.ToString16());
      EXPECT_TRUE(callback->continue_calls()[0].show_dialog);
      // The dialog is the engine's business: nothing else is called.
      EXPECT_EQ(std::vector<std::string>{"CefBeforeDownloadCallback::Continue"},
                engine().journal());
      EXPECT_FALSE(browser->HasOneRef());
    }
  }
}

// Titles.

const std::u16string kTitles[] = {
    u"Reelhaven \u2014 Home",
    u"",
    u"\U0001F600 \U0001D11E",
    // Passed on as code units, never re-encoded.
    std::u16string(u"a\xD800z"),
};

TEST_F(ShellClientTest, ViewsModeWithoutBrowserViewSetsNoTitle) {
  CefRefPtr<ShellClient> client = new ShellClient(true);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();

  client->OnTitleChange(browser, "Title");

  EXPECT_EQ(1, engine().get_for_browser_calls());
  // No fallback to the native window.
  EXPECT_EQ(0, browser->get_host_calls());
  EXPECT_EQ(0, browser->host()->get_window_handle_calls());
  EXPECT_EQ(std::vector<std::string>{"CefBrowserView::GetForBrowser"},
            engine().journal());
}

TEST_F(ShellClientTest, ViewsModeWithViewOutsideAWindowSetsNoTitle) {
  CefRefPtr<ShellClient> client = new ShellClient(true);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  CefRefPtr<FakeBrowserView> view = new FakeBrowserView();
  view->set_browser(browser);
  engine().SetBrowserViewForBrowser(browser, view);

  client->OnTitleChange(browser, "Title");

  EXPECT_EQ(1, view->get_window_calls());
  EXPECT_EQ(0, browser->get_host_calls());
  EXPECT_EQ(0, engine().CountInJournal("CefWindow::SetTitle"));
}

TEST_F(ShellClientTest, ViewsModeSetsTheTitleOnTheViewsWindowAsReceived) {
  for (const std::u16string& title : kTitles) {
    SCOPED_TRACE(testing::Message() << "title \"" << CefString(title).ToString()
                                    << "\" (" << title.size() << " units)");
    engine().Reset();
    CefRefPtr<ShellClient> client = new ShellClient(true);
    CefRefPtr<FakeBrowser> browser = new FakeBrowser();
    CefRefPtr<FakeBrowserView> view = new FakeBrowserView();
    CefRefPtr<FakeWindow> window = new FakeWindow();
    view->set_window(window);
    engine().SetBrowserViewForBrowser(browser, view);

    client->OnTitleChange(browser, CefString(title));

    EXPECT_EQ(std::vector<std::string>{"SetTitle"}, window->calls());
    ASSERT_EQ(1u, window->titles().size());
    EXPECT_EQ(title, window->titles()[0].ToString16());
    EXPECT_EQ(0, browser->get_host_calls());
  }
}

TEST_F(ShellClientTest, ViewsModeTitleReachesOnlyItsBrowsersWindow) {
  CefRefPtr<ShellClient> client = new ShellClient(true);
  CefRefPtr<FakeWindow> windows[2] = {new FakeWindow(), new FakeWindow()};
  CefRefPtr<FakeBrowser> browsers[2] = {new FakeBrowser(), new FakeBrowser()};
  for (int i = 0; i < 2; ++i) {
    CefRefPtr<FakeBrowserView> view = new FakeBrowserView();
    view->set_window(windows[i]);
    engine().SetBrowserViewForBrowser(browsers[i], view);
  }

  client->OnTitleChange(browsers[1], "Second");

  EXPECT_TRUE(windows[0]->titles().empty());
  ASSERT_EQ(1u, windows[1]->titles().size());
  EXPECT_EQ(u"Second", windows[1]->titles()[0].ToString16());
}

TEST_F(ShellClientTest, NativeModeTitlesThroughTheHostsWindowHandle) {
  for (const std::u16string& title : kTitles) {
    SCOPED_TRACE(testing::Message() << "title \"" << CefString(title).ToString()
                                    << "\" (" << title.size() << " units)");
    engine().Reset();
    CefRefPtr<ShellClient> client = new ShellClient(false);
    CefRefPtr<FakeBrowser> browser = new FakeBrowser();
    // Even a browser that sits in a view is titled natively in this mode.
    CefRefPtr<FakeBrowserView> view = new FakeBrowserView();
    CefRefPtr<FakeWindow> window = new FakeWindow();
    view->set_window(window);
    engine().SetBrowserViewForBrowser(browser, view);

    client->OnTitleChange(browser, CefString(title));

    EXPECT_EQ(0, engine().get_for_browser_calls());
    EXPECT_TRUE(window->titles().empty());
    EXPECT_EQ(1, browser->get_host_calls());
    EXPECT_EQ(1, browser->host()->get_window_handle_calls());
  }
}

TEST_F(ShellClientTest, UntitledPageIsCaptionedWithItsAddress) {
  CefRefPtr<ShellClient> client = new ShellClient(true);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  CefRefPtr<FakeBrowserView> view = new FakeBrowserView();
  CefRefPtr<FakeWindow> window = new FakeWindow();
  view->set_window(window);
  engine().SetBrowserViewForBrowser(browser, view);
  browser->main_frame()->set_url("http://127.0.0.1:8000/a%20b.html");

  client->OnTitleChange(browser, "");
  client->OnAddressChange(browser, browser->main_frame(),
                          "http://127.0.0.1:8000/c.html#part");
  // A sub-frame's moves are not the page's.
  client->OnAddressChange(browser, new FakeFrame(false),
                          "http://127.0.0.1:8000/frame.html");

  ASSERT_EQ(2u, window->titles().size());
  EXPECT_EQ("127.0.0.1:8000/a b.html", window->titles()[0].ToString());
  EXPECT_EQ("127.0.0.1:8000/c.html#part", window->titles()[1].ToString());
}

// Permissions.

class RecordingPromptCallback : public CefPermissionPromptCallback {
 public:
  void Continue(cef_permission_request_result_t result) override {
    results.push_back(result);
  }
  std::vector<cef_permission_request_result_t> results;

  IMPLEMENT_REFCOUNTING(RecordingPromptCallback);
};

struct PromptCase {
  const char* origin;
  uint32_t permissions;
  bool handled;
  std::vector<cef_permission_request_result_t> results;
};

TEST_F(ShellClientTest, ScreenWakeLockIsGrantedToTrustedSitesOnly) {
  const PromptCase cases[] = {
      {"https://www.service.test",
       CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK,
       true,
       {CEF_PERMISSION_RESULT_ACCEPT}},
      {"http://service.test:8080",
       CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK,
       true,
       {CEF_PERMISSION_RESULT_ACCEPT}},
      {"https://elsewhere.test",
       CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK,
       true,
       {CEF_PERMISSION_RESULT_DENY}},
      {"null",
       CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK,
       true,
       {CEF_PERMISSION_RESULT_DENY}},
      {"",
       CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK,
       true,
       {CEF_PERMISSION_RESULT_DENY}},
      // Other kinds are the engine's to decide.
      {"https://www.service.test", CEF_PERMISSION_TYPE_NONE, false, {}},
  };
  NavigationPolicy policy;
  policy.AddTrustedSite("http://service.test/");
  CefRefPtr<ShellClient> client = new ShellClient(false, policy);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  for (const PromptCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin << " " << c.permissions);
    CefRefPtr<RecordingPromptCallback> callback = new RecordingPromptCallback;
    EXPECT_EQ(c.handled, client->OnShowPermissionPrompt(
                             browser, 1, c.origin, c.permissions, callback));
    EXPECT_EQ(c.results, callback->results);
  }
}

// Load errors.

struct LoadErrorCase {
  const char* name;
  int32_t error_code;
  std::u16string error_text;
  std::u16string failed_url;
  // The page, byte for byte in UTF-8; none when nothing may load.
  std::optional<std::string> page;
};

const LoadErrorCase kLoadErrorCases[] = {
    {"name not resolved", -105, u"ERR_NAME_NOT_RESOLVED",
     u"http://nowhere.invalid/",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "http://nowhere.invalid/ with error ERR_NAME_NOT_RESOLVED "
     "(-105).</h2></body></html>"},
    {"empty error text", -102, u"", u"http://127.0.0.1:9/",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "http://127.0.0.1:9/ with error  (-102).</h2></body></html>"},
    {"code zero", 0, u"OK", u"http://x.test/",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL http://x.test/ "
     "with error OK (0).</h2></body></html>"},
    {"positive code", 404, u"Not Found", u"http://x.test/missing",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "http://x.test/missing with error Not Found (404).</h2></body></html>"},
    {"lowest code", INT32_MIN, u"ERR", u"http://x.test/",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL http://x.test/ "
     "with error ERR (-2147483648).</h2></body></html>"},
    {"non-ASCII", -101, u"Verbindung zur\u00fcckgesetzt \u2713 \U0001F600",
     u"http://b\u00fccher.example/stra\u00dfe?q=\u65e5\u672c",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "http://b\xc3\xbc"
     "cher.example/stra\xc3\x9f"
     "e?q=\xe6\x97\xa5\xe6\x9c\xac"
     " with error Verbindung zur\xc3\xbc"
     "ckgesetzt \xe2\x9c\x93 "
     "\xf0\x9f\x98\x80 (-101).</h2></body></html>"},
    {"markup characters", -2, u"<b>\"bad\" & 'worse'</b>",
     u"http://x.test/?a=1&b=<2>&c=\"3\"&d=&amp;",
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "http://x.test/?a=1&amp;b=&lt;2&gt;&amp;c=&quot;3&quot;&amp;d=&amp;amp; "
     "with error &lt;b&gt;&quot;bad&quot; &amp; 'worse'&lt;/b&gt; "
     "(-2).</h2></body></html>"},
    // The page is UTF-8, so it carries U+FFFD; the URL goes on as received.
    {"unpaired surrogate in the URL", -6, u"ERR_FILE_NOT_FOUND",
     std::u16string(u"file:///x\xD800"),
     "<html><body bgcolor=\"white\"><h2>Failed to load URL "
     "file:///x\xef\xbf\xbd"
     " with error ERR_FILE_NOT_FOUND (-6).</h2></body></html>"},
    {"aborted", -3, u"ERR_ABORTED", u"http://x.test/", std::nullopt},
};

TEST_F(ShellClientTest, OnLoadErrorLoadsTheErrorPageUnderTheFailedUrl) {
  for (const LoadErrorCase& test : kLoadErrorCases) {
    SCOPED_TRACE(test.name);
    engine().Reset();
    CefRefPtr<ShellClient> client = new ShellClient(false);
    CefRefPtr<FakeBrowser> browser = new FakeBrowser();
    CefRefPtr<FakeFrame> frame = browser->main_frame();

    client->OnLoadError(browser, frame,
                        static_cast<CefLoadHandler::ErrorCode>(test.error_code),
                        CefString(test.error_text), CefString(test.failed_url));

    if (!test.page) {
      EXPECT_TRUE(frame->load_string_calls().empty());
      continue;
    }
    ASSERT_EQ(1u, frame->load_string_calls().size());
    const FakeFrame::LoadStringCall& call = frame->load_string_calls()[0];
    EXPECT_EQ(*test.page, call.content.ToString());
    EXPECT_EQ(cef_string_utf8_to_utf16(*test.page), call.content.ToString16());
    EXPECT_EQ(test.failed_url, call.url.ToString16());
  }
}

TEST_F(ShellClientTest, OnLoadErrorLoadsIntoTheFailedSubFrameOnly) {
  CefRefPtr<ShellClient> client = new ShellClient(false);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  CefRefPtr<FakeFrame> sub_frame = new FakeFrame(/*is_main=*/false);

  client->OnLoadError(browser, sub_frame, ERR_CONNECTION_REFUSED,
                      "ERR_CONNECTION_REFUSED", "http://127.0.0.1:9/frame");

  EXPECT_EQ(1u, sub_frame->load_string_calls().size());
  EXPECT_TRUE(browser->main_frame()->load_string_calls().empty());
  EXPECT_EQ(std::vector<std::string>{"CefFrame::LoadString"},
            engine().journal());
}

}  // namespace

// Navigations a page starts, as the client's request and life-span
// handlers answer them. None here has a user gesture: one would start the
// desktop's browser.
TEST_F(ShellClientTest, NavigationPageLeavingAloneIsCancelledAndFramesLoad) {
  NavigationPolicy policy;
  policy.AddTrustedSite("http://service.test/");
  CefRefPtr<ShellClient> client(new ShellClient(false, policy));
  CefRefPtr<FakeBrowser> browser(new FakeBrowser());
  browser->main_frame()->set_url("http://service.test/");
  CefRefPtr<CefFrame> sub_frame(new FakeFrame(false));
  auto request = [](const char* url, cef_transition_type_t transition) {
    return CefRefPtr<CefRequest>(new CefRequestImpl(url, "GET", transition));
  };

  EXPECT_FALSE(client->OnBeforeBrowse(
      browser, browser->main_frame(),
      request("http://www.service.test/a", TT_LINK), false, false));
  EXPECT_TRUE(client->OnBeforeBrowse(browser, browser->main_frame(),
                                     request("http://other.test/", TT_LINK),
                                     false, false));
  EXPECT_FALSE(client->OnBeforeBrowse(browser, sub_frame,
                                      request("http://other.test/", TT_LINK),
                                      false, false));
  // A server's redirect to another site is not followed either.
  EXPECT_TRUE(client->OnBeforeBrowse(browser, browser->main_frame(),
                                     request("http://other.test/", TT_LINK),
                                     false, true));
  // A main window is never closed for it.
  EXPECT_EQ(browser->host()->close_browser_calls(), 0);
}

TEST_F(ShellClientTest, NavigationPopupThatNeverLoadedClosesWhenRefused) {
  NavigationPolicy policy;
  policy.AddTrustedSite("http://service.test/");
  CefRefPtr<ShellClient> client(new ShellClient(true, policy));
  struct Case {
    const char* shown;
    int closes;
  } const kCases[] = {{"", 1}, {"about:blank", 1}, {"http://service.test/", 0}};
  for (const Case& c : kCases) {
    CefRefPtr<FakeBrowser> popup(new FakeBrowser());
    popup->set_is_popup(true);
    popup->main_frame()->set_url(c.shown);
    CefRefPtr<CefRequest> away(
        new CefRequestImpl("https://other.test/", "GET", TT_LINK));
    EXPECT_TRUE(
        client->OnBeforeBrowse(popup, popup->main_frame(), away, false, false))
        << c.shown;
    EXPECT_EQ(popup->host()->close_browser_calls(), c.closes) << c.shown;
  }
}

TEST_F(ShellClientTest, NavigationStartAddressIsTrustedInTheEnginesForm) {
  // The user typed an international name; the engine loads its ASCII form.
  NavigationPolicy policy;
  policy.AddTrustedSite(
      "http://b\xc3\xbc"
      "cher.test/");
  CefRefPtr<ShellClient> client(new ShellClient(false, policy));
  CefRefPtr<FakeBrowser> browser(new FakeBrowser());
  CefRefPtr<CefRequest> start(
      new CefRequestImpl("http://xn--bcher-kva.test/", "GET", TT_EXPLICIT));
  EXPECT_FALSE(client->OnBeforeBrowse(browser, browser->main_frame(), start,
                                      false, false));
  CefRefPtr<CefRequest> next(
      new CefRequestImpl("http://www.xn--bcher-kva.test/next", "GET", TT_LINK));
  EXPECT_FALSE(client->OnBeforeBrowse(browser, browser->main_frame(), next,
                                      false, false));
  // Only the first load counts.
  CefRefPtr<CefRequest> typed(
      new CefRequestImpl("http://other.test/", "GET", TT_EXPLICIT));
  client->OnBeforeBrowse(browser, browser->main_frame(), typed, false, false);
  CefRefPtr<CefRequest> link(
      new CefRequestImpl("http://other.test/x", "GET", TT_LINK));
  EXPECT_TRUE(client->OnBeforeBrowse(browser, browser->main_frame(), link,
                                     false, false));
  // A window a later start opens is trusted the same way, at its own first
  // load; a popup's is not.
  CefRefPtr<FakeBrowser> popup(new FakeBrowser());
  popup->set_is_popup(true);
  CefRefPtr<CefRequest> popup_start(
      new CefRequestImpl("http://popup.test/", "GET", TT_EXPLICIT));
  client->OnBeforeBrowse(popup, popup->main_frame(), popup_start, false, false);
  CefRefPtr<FakeBrowser> second(new FakeBrowser());
  CefRefPtr<CefRequest> second_start(
      new CefRequestImpl("http://xn--caf-dma.test/", "GET", TT_EXPLICIT));
  EXPECT_FALSE(client->OnBeforeBrowse(second, second->main_frame(),
                                      second_start, false, false));
  for (const char* url :
       {"http://www.xn--caf-dma.test/", "http://popup.test/"}) {
    CefRefPtr<CefRequest> away(new CefRequestImpl(url, "GET", TT_LINK));
    EXPECT_EQ(std::string(url) == "http://popup.test/",
              client->OnBeforeBrowse(browser, browser->main_frame(), away,
                                     false, false))
        << url;
  }
}

TEST_F(ShellClientTest, NavigationRefusedPopupsAndSchemesHandedOut) {
  NavigationPolicy policy;
  policy.AddTrustedSite("http://service.test/");
  CefRefPtr<ShellClient> client(new ShellClient(false, policy));
  CefRefPtr<FakeBrowser> browser(new FakeBrowser());
  CefWindowInfo window_info;
  CefRefPtr<CefClient> popup_client;
  CefBrowserSettings settings;
  CefRefPtr<CefDictionaryValue> extra_info;
  auto popup = [&](const char* url, bool gesture) {
    return client->OnBeforePopup(browser, browser->main_frame(), url, "",
                                 CEF_WOD_NEW_FOREGROUND_TAB, gesture,
                                 CefPopupFeatures(), window_info, popup_client,
                                 settings, extra_info, nullptr);
  };
  EXPECT_FALSE(popup("", false));
  EXPECT_FALSE(popup("http://service.test/pay", false));
  EXPECT_TRUE(popup("http://other.test/", false));

  // Only schemes Chromium does not load reach OnProtocolExecution (the
  // engine's one list of Chromium's schemes keeps file:, javascript:,
  // data:, blob: and chrome: from it); what cannot be read stays in.
  struct Case {
    const char* url;
    bool allowed;
  } const kCases[] = {{"mailto:a@b.example", true},
                      {"TEL:+100", true},
                      {"magnet:?xt=urn:x", true},
                      {"not a url", false},
                      {":no-scheme", false}};
  for (const Case& c : kCases) {
    bool allow = !c.allowed;
    CefRefPtr<CefRequest> request(new CefRequestImpl(c.url, "GET", TT_LINK));
    client->OnProtocolExecution(browser, browser->main_frame(), request, allow);
    EXPECT_EQ(allow, c.allowed) << c.url;
  }
}
