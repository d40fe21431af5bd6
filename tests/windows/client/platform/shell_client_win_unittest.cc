// Window captions on Windows: ShellClient in native mode puts page titles on
// a real Win32 window, the one the browser's host reports.

#include "client/shell_client.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "engine/fake/fake_browser.h"
#include "engine/fake/fake_engine.h"
#include "tests/windows/test_window.h"

namespace {

// Long enough to pass 16-bit lengths; surrogate pairs included.
std::u16string VeryLongTitle() {
  std::u16string title;
  // Each pass adds 20 UTF-16 units, the emoji counting as two, so the loop ends after 3500 passes
  // at exactly 70000 units, above the 16-bit limit of 65535.
  while (title.size() < 70000)
    title += u"Reelhaven \U0001F3AC <long> ";
  return title;
}

struct TitleCase {
  const char* name;
  std::u16string title;
};

// Filled before main runs; VeryLongTitle uses nothing but literals, so it does not depend on the
// initialization order of other globals. In the lone surrogate's literal the "z" also ends the hex
// escape, as it is no hex digit.
const TitleCase kTitleCases[] = {
    {"plain", u"Reelhaven"},
    {"accents and other scripts",
     u"Caf\u00e9 \u2014 \u65e5\u672c\u8a9e "
     u"\u0627\u0644\u0639\u0631\u0628\u064a\u0629"},
    {"outside the BMP", u"\U0001F600 \U0001D11E \U0001F3AC\U00010348"},
    {"outside the BMP only", u"\U0001F600"},
    {"markup-like", u"<b>Bold</b> &amp; <script>alert(\"x\")</script> 'q'"},
    {"mnemonic ampersand and percent", u"&File %s %n"},
    {"tabs and line breaks", u"a\tb\r\nc"},
    {"lone surrogate, passed on as given", std::u16string(u"a\xD800z")},
    {"empty", u""},
    {"very long", VeryLongTitle()},
};

class ShellClientWinTest : public testing::Test {
 protected:
  void SetUp() override { FakeEngine::Get().Reset(); }
  void TearDown() override { FakeEngine::Get().Reset(); }

  // A browser whose host reports `window` as its native window.
  static CefRefPtr<FakeBrowser> BrowserIn(const TestWindow& window) {
    // The host gets just the handle. The TestWindow still owns the window and must outlive the
    // title changes sent through this browser.
    CefRefPtr<FakeBrowser> browser = new FakeBrowser();
    browser->host()->set_window_handle(window.handle());
    return browser;
  }
};

TEST_F(ShellClientWinTest, TitleReadsBackExactly) {
  for (const TitleCase& test : kTitleCases) {
    SCOPED_TRACE(testing::Message()
                 << test.name << " (" << test.title.size() << " units)");
    // The caption starts as "Before", so a client that did nothing would fail in every case, the
    // empty title included.
    TestWindow window(TestWindow::PlainInfo(u"Before"));
    ASSERT_NE(nullptr, window.handle()) << GetLastError();
    CefRefPtr<ShellClient> client = new ShellClient(false);
    CefRefPtr<FakeBrowser> browser = BrowserIn(window);

    client->OnTitleChange(browser, CefString(test.title));

    EXPECT_EQ(1, browser->host()->get_window_handle_calls());
    const std::u16string text = window.Text();
    // Lengths are compared in UTF-16 units, so a lone emoji counts as 2. For the very long title
    // this shows where a cut happened, which the plain true-or-false comparison below cannot.
    EXPECT_EQ(test.title.size(), text.size());
    // Compared as a whole only when it is small enough to print.
    if (test.title.size() < 200)
      EXPECT_EQ(test.title, text);
    else
      EXPECT_TRUE(test.title == text);
  }
}

TEST_F(ShellClientWinTest, TitleChangesReplaceEachOther) {
  TestWindow window(TestWindow::PlainInfo(u"Before"));
  ASSERT_NE(nullptr, window.handle()) << GetLastError();
  CefRefPtr<ShellClient> client = new ShellClient(false);
  CefRefPtr<FakeBrowser> browser = BrowserIn(window);

  client->OnTitleChange(browser, CefString(u"A much longer first title"));
  // From 25 units down to 2, then to none: any remainder of the longer title would show up in the
  // text read back.
  client->OnTitleChange(browser, CefString(u"\U0001F600"));
  EXPECT_EQ(u"\U0001F600", window.Text());
  client->OnTitleChange(browser, CefString(u""));
  EXPECT_EQ(u"", window.Text());
}

// Both windows belong to this process and have the same class, so the handle reported by the host
// is what has to tell them apart.
TEST_F(ShellClientWinTest, TitleGoesOnlyToTheHostsWindow) {
  TestWindow first(TestWindow::PlainInfo(u"First"));
  TestWindow second(TestWindow::PlainInfo(u"Second"));
  ASSERT_NE(nullptr, first.handle()) << GetLastError();
  ASSERT_NE(nullptr, second.handle()) << GetLastError();
  CefRefPtr<ShellClient> client = new ShellClient(false);

  client->OnTitleChange(BrowserIn(second), CefString(u"New \U0001F600"));

  EXPECT_EQ(u"First", first.Text());
  EXPECT_EQ(u"New \U0001F600", second.Text());
}

TEST_F(ShellClientWinTest, HostWithoutWindowChangesNothing) {
  TestWindow window(TestWindow::PlainInfo(u"Untouched"));
  ASSERT_NE(nullptr, window.handle()) << GetLastError();
  CefRefPtr<ShellClient> client = new ShellClient(false);
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();  // Reports no window.

  client->OnTitleChange(browser, CefString(u"Title"));

  // One call proves that the client did ask for the window and got none, rather than ignoring the
  // title altogether.
  EXPECT_EQ(1, browser->host()->get_window_handle_calls());
  EXPECT_EQ(u"Untouched", window.Text());
}

}  // namespace
