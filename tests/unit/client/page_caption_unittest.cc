#include "client/page_caption.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AddressCase {
  const char* url;
  const char* shown;
};

const AddressCase kAddressCases[] = {
    {"http://127.0.0.1:8000/page.html", "127.0.0.1:8000/page.html"},
    {"http://example.test/", "example.test"},
    {"http://example.test/?a", "example.test/?a"},
    {"https://example.test/", "https://example.test"},
    {"http://user:secret@example.test/a", "example.test/a"},
    // A space and a letter beyond ASCII are shown; separators keep their
    // escapes, so the address still reads as the one it is.
    {"http://h/p?q=%C3%A9%20x#frag", "h/p?q=\xC3\xA9 x#frag"},
    {"http://h/a%26b%3Bc%2Fd%3Fe%23f%25g%2Bh%3Di",
     "h/a%26b%3Bc%2Fd%3Fe%23f%25g%2Bh%3Di"},
    {"http://h/%3Cb%3E%22", "h/<b>\""},
    // Bidi and invisible formatting, controls and broken UTF-8 stay escaped.
    {"http://h/%E2%80%AEtxt", "h/%E2%80%AEtxt"},
    {"http://h/%0A%7F%C2%85", "h/%0A%7F%C2%85"},
    {"http://h/%C3%28%E2%82", "h/%C3(%E2%82"},
    {"http://h/%F0%9F%98%80", "h/\xF0\x9F\x98\x80"},
    {"http://xn--bcher-kva.invalid/", "xn--bcher-kva.invalid"},
    {"data:text/html,%3Cp%3Ex%20y", "data:text/html,<p>x y"},
    {"about:blank", "about:blank"},
    {"%", "%"},
    {"", ""},
};

TEST(PageCaptionTest, AddressForDisplay) {
  for (const AddressCase& c : kAddressCases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(c.shown, PageCaption::AddressForDisplay(c.url));
  }
}

TEST(PageCaptionTest, UntitledPageIsNamedAfterItsAddressUntilTitled) {
  PageCaption captions;
  CefString caption;
  // Nothing is renamed before the first title: the window keeps its own.
  EXPECT_FALSE(captions.OnAddressChange(1, "http://h/a", &caption));

  EXPECT_EQ("h/a", captions.OnTitleChange(1, "", "http://h/a").ToString());
  ASSERT_TRUE(captions.OnAddressChange(1, "http://h/b#x", &caption));
  EXPECT_EQ("h/b#x", caption.ToString());
  // Another browser's state is its own.
  EXPECT_FALSE(captions.OnAddressChange(2, "http://h/c", &caption));

  EXPECT_EQ("Titled",
            captions.OnTitleChange(1, "Titled", "http://h/b").ToString());
  EXPECT_FALSE(captions.OnAddressChange(1, "http://h/c", &caption));

  captions.Forget(1);
  EXPECT_FALSE(captions.OnAddressChange(1, "http://h/d", &caption));
}

}  // namespace
