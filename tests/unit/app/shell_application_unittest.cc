#include "app/shell_application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/service_config.h"
#include "client/shell_client.h"
#include "engine/fake/fake_browser.h"
#include "engine/fake/fake_engine.h"
#include "engine/fake/fake_window.h"
#include "tests/unit/app/app_test.h"
#include "views/shell_window_delegate.h"

namespace {

const std::string kBuiltInStartUrl =
    std::string("http://") + kServiceHost + "/?cefapp=true";

using ShellApplicationTest = AppTest;

TEST_F(ShellApplicationTest, IsItsOwnBrowserProcessHandler) {
  CefRefPtr<ShellApplication> app = new ShellApplication();
  EXPECT_EQ(static_cast<CefBrowserProcessHandler*>(app.get()),
            app->GetBrowserProcessHandler().get());
}

struct StartCase {
  const char* name;
  std::vector<std::string> switches;
  bool views_mode;
  // Empty for the built-in start page.
  std::string url;
};

const StartCase kStartCases[] = {
    {"no switches", {}, false, ""},
    {"empty url", {"--url="}, false, ""},
    {"url",
     {"--url=http://127.0.0.1:8080/a?b=c&d=e"},
     false,
     "http://127.0.0.1:8080/a?b=c&d=e"},
    {"url used as given", {"--url=not a url"}, false, "not a url"},
    {"one-character url", {"--url=x"}, false, "x"},
    {"non-ASCII url",
     {"--url=http://b\xc3\xbc"
      "cher.example/\xf0\x9f\x98\x80"},
     false,
     "http://b\xc3\xbc"
     "cher.example/\xf0\x9f\x98\x80"},
    {"last url wins",
     {"--url=http://a.test/", "--url=http://b.test/"},
     false,
     "http://b.test/"},
    {"use-views", {"--use-views"}, true, ""},
    {"use-views with a value", {"--use-views=no"}, true, ""},
    {"use-views and url",
     {"--url=http://a.test/", "--use-views"},
     true,
     "http://a.test/"},
    {"use-views and empty url", {"--use-views", "--url="}, true, ""},
    {"switches after --",
     {"--", "--use-views", "--url=http://a.test/"},
     false,
     ""},
};

TEST_F(ShellApplicationTest, OnContextInitializedCreatesTheFirstBrowser) {
  for (const StartCase& test : kStartCases) {
    SCOPED_TRACE(test.name);
    engine().Reset();
    SetCommandLine(test.switches);
    const std::u16string expected_url = cef_string_utf8_to_utf16(
        test.url.empty() ? kBuiltInStartUrl : test.url);

    CefRefPtr<ShellApplication> app = new ShellApplication();
    app->OnContextInitialized();

    // The engine's record of the creation call keeps the client alive.
    CefClient* client = nullptr;
    if (test.views_mode) {
      EXPECT_TRUE(engine().create_browser_calls().empty());
      ASSERT_EQ(1u, engine().create_browser_view_calls().size());
      ASSERT_EQ(1u, engine().create_top_level_window_calls().size());
      const auto& view_call = engine().create_browser_view_calls()[0];
      const auto& window_call = engine().create_top_level_window_calls()[0];
      client = view_call.client.get();
      EXPECT_EQ(expected_url, view_call.url.ToString16());
      EXPECT_FALSE(view_call.had_extra_info);
      EXPECT_FALSE(view_call.had_request_context);
      EXPECT_FALSE(view_call.had_delegate);

      // The window's delegate hosts the view that was just created.
      auto* delegate =
          dynamic_cast<ShellWindowDelegate*>(window_call.delegate.get());
      ASSERT_NE(nullptr, delegate);
      CefRefPtr<FakeWindow> window = new FakeWindow();
      delegate->OnWindowCreated(window);
      ASSERT_EQ(1u, window->child_views().size());
      EXPECT_EQ(static_cast<CefView*>(view_call.browser_view.get()),
                window->child_views()[0]);
      // The application keeps no reference to the window.
      EXPECT_TRUE(window_call.window->HasOneRef());
      // The browser made with the client holds it too, as the engine's
      // browsers do; let go of that to see the application's share.
      CefRefPtr<CefBrowser> made = view_call.browser_view->GetBrowser();
      static_cast<FakeBrowser*>(made.get())->host()->set_client(nullptr);
    } else {
      EXPECT_TRUE(engine().create_browser_view_calls().empty());
      EXPECT_TRUE(engine().create_top_level_window_calls().empty());
      ASSERT_EQ(1u, engine().create_browser_calls().size());
      const auto& call = engine().create_browser_calls()[0];
      client = call.client.get();
      EXPECT_EQ(expected_url, call.url.ToString16());
      EXPECT_EQ(u"Reelhaven", call.window_info.window_name);
      EXPECT_EQ(kNullWindowHandle, call.window_info.parent_window);
      EXPECT_FALSE(call.had_extra_info);
      EXPECT_FALSE(call.had_request_context);
    }

    ASSERT_NE(nullptr, dynamic_cast<ShellClient*>(client));
    // The application keeps the client for later starts and lets go of it
    // with itself: then only the engine holds it.
    EXPECT_FALSE(client->HasOneRef());
    app = nullptr;
    EXPECT_TRUE(client->HasOneRef());

    // The client was made for this mode: titles go through a browser view
    // in views mode, and never do otherwise.
    CefRefPtr<FakeBrowser> browser = new FakeBrowser();
    const int lookups_before = engine().get_for_browser_calls();
    client->GetDisplayHandler()->OnTitleChange(browser, "Title");
    EXPECT_EQ(test.views_mode ? 1 : 0,
              engine().get_for_browser_calls() - lookups_before);
    EXPECT_EQ(test.views_mode ? 0 : 1, browser->get_host_calls());
  }
}

// A first browser that cannot be created leaves nothing that could ever
// end the loop: the application ends it itself and remembers why.
TEST_F(ShellApplicationTest, FailedFirstBrowserEndsTheLoop) {
  const struct {
    const char* name;
    bool views_mode;
  } kCases[] = {{"native window", false}, {"views window", true}};
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    engine().Reset();
    SetCommandLine(test.views_mode ? std::vector<std::string>{"--use-views"}
                                   : std::vector<std::string>{});
    engine().set_create_browser_result(false);
    engine().set_create_browser_view_fails(true);

    CefRefPtr<ShellApplication> app = new ShellApplication();
    app->OnContextInitialized();

    EXPECT_EQ(1, app->exit_code());
    EXPECT_EQ(1, engine().quit_message_loop_calls());
    // No window is made for a browser view that does not exist.
    EXPECT_TRUE(engine().create_top_level_window_calls().empty());
  }
}

TEST_F(ShellApplicationTest, CreatedFirstBrowserKeepsTheLoopRunning) {
  for (const bool views_mode : {false, true}) {
    SCOPED_TRACE(views_mode ? "views window" : "native window");
    engine().Reset();
    SetCommandLine(views_mode ? std::vector<std::string>{"--use-views"}
                              : std::vector<std::string>{});

    CefRefPtr<ShellApplication> app = new ShellApplication();
    app->OnContextInitialized();

    EXPECT_EQ(0, app->exit_code());
    EXPECT_EQ(0, engine().quit_message_loop_calls());
  }
}

// A second start on the same profile folder: a window for the address it
// names, served by the same client in the first window's mode; with no
// address, the user's window comes back to the front and nothing is made.
TEST_F(ShellApplicationTest, RelaunchOpensTheNamedAddressOrActivates) {
  const struct {
    const char* name;
    bool views_mode;
    std::vector<std::string> relaunch_switches;
    // Empty: no new window.
    std::string url;
  } kCases[] = {
      {"native, no url", false, {}, ""},
      {"native, empty url", false, {"--url="}, ""},
      {"native, url",
       false,
       {"--url=http://127.0.0.1:8080/b"},
       "http://127.0.0.1:8080/b"},
      {"native, second start asks for views",
       false,
       {"--use-views", "--url=http://a.test/"},
       "http://a.test/"},
      {"views, no url", true, {"--use-views"}, ""},
      {"views, url", true, {"--url=http://a.test/x"}, "http://a.test/x"},
  };
  for (const auto& test : kCases) {
    SCOPED_TRACE(test.name);
    engine().Reset();
    SetCommandLine(test.views_mode ? std::vector<std::string>{"--use-views"}
                                   : std::vector<std::string>{});
    CefRefPtr<ShellApplication> app = new ShellApplication();
    app->OnContextInitialized();
    CefRefPtr<CefClient> client =
        test.views_mode ? engine().create_browser_view_calls()[0].client
                        : engine().create_browser_calls()[0].client;
    CefRefPtr<FakeBrowser> first = new FakeBrowser();
    client->GetLifeSpanHandler()->OnAfterCreated(first);

    CefRefPtr<CefCommandLine> relaunch = CefCommandLine::CreateCommandLine();
    std::vector<const char*> argv = {"reelhaven"};
    for (const std::string& s : test.relaunch_switches)
      argv.push_back(s.c_str());
    relaunch->InitFromArgv(static_cast<int>(argv.size()), argv.data());
    const int handle_lookups = first->host()->get_window_handle_calls();

    EXPECT_TRUE(app->OnAlreadyRunningAppRelaunch(relaunch, "/tmp"));

    const size_t windows = test.url.empty() ? 1u : 2u;
    if (test.views_mode) {
      ASSERT_EQ(windows, engine().create_browser_view_calls().size());
      EXPECT_EQ(windows, engine().create_top_level_window_calls().size());
      EXPECT_TRUE(engine().create_browser_calls().empty());
    } else {
      ASSERT_EQ(windows, engine().create_browser_calls().size());
      EXPECT_TRUE(engine().create_browser_view_calls().empty());
    }
    if (test.url.empty()) {
      // The first window is the one brought back.
      EXPECT_EQ(1, first->host()->get_window_handle_calls() - handle_lookups);
    } else {
      const CefString url = test.views_mode
                                ? engine().create_browser_view_calls()[1].url
                                : engine().create_browser_calls()[1].url;
      EXPECT_EQ(test.url, url.ToString());
      CefRefPtr<CefClient> second_client =
          test.views_mode ? engine().create_browser_view_calls()[1].client
                          : engine().create_browser_calls()[1].client;
      EXPECT_EQ(client.get(), second_client.get());
      EXPECT_EQ(0, first->host()->get_window_handle_calls() - handle_lookups);
    }
    EXPECT_EQ(0, engine().quit_message_loop_calls());
  }
}

// Before the context is ready there is no client to serve a window: the
// engine's default answer stands, and nothing is made.
TEST_F(ShellApplicationTest, RelaunchBeforeTheContextIsLeftToTheEngine) {
  CefRefPtr<ShellApplication> app = new ShellApplication();
  CefRefPtr<CefCommandLine> relaunch = CefCommandLine::CreateCommandLine();
  const char* argv[] = {"reelhaven", "--url=http://a.test/"};
  relaunch->InitFromArgv(2, argv);
  EXPECT_FALSE(app->OnAlreadyRunningAppRelaunch(relaunch, "/"));
  EXPECT_FALSE(app->OnAlreadyRunningAppRelaunch(nullptr, "/"));
  EXPECT_TRUE(engine().create_browser_calls().empty());
}

}  // namespace
