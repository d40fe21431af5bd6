/*
 * Checks the conversions between UTF-8, UTF-16 and wide strings, first as free functions and then
 * through CefString. Valid text has to survive in each tested direction unit for unit, while
 * malformed input has to yield a fixed number of U+FFFD characters, not an error or a shortened
 * string. The tables hold the same text in several encodings, and each test picks the columns it
 * needs as input and as expected output.
 */
#include "include/internal/cef_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One text in three encodings; the wide literal follows the platform's wchar_t, so U+1F600 is one
// unit where that has four bytes and two where it has two.
struct Encodings {
  const char* name;
  std::string utf8;
  std::u16string utf16;
  std::wstring wide;
};

// Rows with an embedded NUL give their length, as the constructor from a bare pointer would stop
// at the NUL. The literal before "b" is split because a hex escape would take the b as another
// digit.
const Encodings kValid[] = {
    {"empty", "", u"", L""},
    {"ASCII", "Reelhaven 1.0", u"Reelhaven 1.0", L"Reelhaven 1.0"},
    {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3),
     std::wstring(L"a\0b", 3)},
    {"two-byte", "\xc3\xa9t\xc3\xa9", u"\u00e9t\u00e9", L"\u00e9t\u00e9"},
    {"three-byte", "\xe2\x82\xac \xe6\x97\xa5", u"\u20ac \u65e5",
     L"\u20ac \u65e5"},
    {"last BMP", "\xef\xbf\xbf", u"\uffff", L"\uffff"},
    {"U+1F600", "\xf0\x9f\x98\x80", u"\U0001F600", L"\U0001F600"},
    {"U+1D11E between ASCII",
     "a\xf0\x9d\x84\x9e"
     "b",
     u"a\U0001D11Eb", L"a\U0001D11Eb"},
    {"last code point", "\xf4\x8f\xbf\xbf", u"\U0010FFFF", L"\U0010FFFF"},
};

TEST(CefStringTest, ValidTextRoundTripsExactly) {
  for (const Encodings& test : kValid) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.utf16, cef_string_utf8_to_utf16(test.utf8));
    EXPECT_EQ(test.utf8, cef_string_utf16_to_utf8(test.utf16));
    EXPECT_EQ(test.utf16, cef_string_wide_to_utf16(test.wide));
    EXPECT_EQ(test.wide, cef_string_utf16_to_wide(test.utf16));

    // The same through CefString.
    EXPECT_EQ(test.utf16, CefString(test.utf8).ToString16());
    EXPECT_EQ(test.utf16, CefString(test.wide).ToString16());
    EXPECT_EQ(test.utf8, CefString(test.utf16).ToString());
    EXPECT_EQ(test.wide, CefString(test.utf16).ToWString());
  }
}

// Each maximal invalid subpart becomes one U+FFFD; decoding resumes after
// it, so valid text that follows is kept.
struct Malformed {
  const char* name;
  std::string utf8;
  std::u16string utf16;
};

// E2 82 is a good start of a three-byte character, so cut short it gives one U+FFFD. After E0 the
// byte 80 is not allowed, so E0 80 AF gives three, one for each byte.
const Malformed kMalformedUtf8[] = {
    {"0xFF", "\xff", u"\ufffd"},
    {"0xFF inside",
     "a\xff"
     "b",
     u"a\ufffdb"},
    {"lone continuation", "\x80", u"\ufffd"},
    {"overlong two-byte '/'", "\xc0\xaf", u"\ufffd\ufffd"},
    {"overlong three-byte", "\xe0\x80\xaf", u"\ufffd\ufffd\ufffd"},
    {"overlong four-byte", "\xf0\x80\x80\xaf", u"\ufffd\ufffd\ufffd\ufffd"},
    {"encoded high surrogate", "\xed\xa0\x80", u"\ufffd\ufffd\ufffd"},
    {"encoded low surrogate", "\xed\xbf\xbf", u"\ufffd\ufffd\ufffd"},
    {"encoded surrogate pair", "\xed\xa0\xbd\xed\xb8\x80",
     u"\ufffd\ufffd\ufffd\ufffd\ufffd\ufffd"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd"},
    {"five-byte form", "\xf8\x88\x80\x80\x80",
     u"\ufffd\ufffd\ufffd\ufffd\ufffd"},
    {"truncated three-byte at end", "a\xe2\x82", u"a\ufffd"},
    {"truncated three-byte before ASCII",
     "\xe2\x82"
     "A",
     u"\ufffdA"},
    {"truncated four-byte at end", "\xf0\x9f\x98", u"\ufffd"},
    {"truncated four-byte before a valid one", "\xf0\x9f\xf0\x9f\x98\x80",
     u"\ufffd\U0001F600"},
};

TEST(CefStringTest, InvalidUtf8BecomesReplacementCharacters) {
  for (const Malformed& test : kMalformedUtf8) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.utf16, cef_string_utf8_to_utf16(test.utf8));
  }
}

const Malformed kUnpairedSurrogates[] = {
    {"lone high", "\xef\xbf\xbd", std::u16string(u"\xD800")},
    {"lone low", "\xef\xbf\xbd", std::u16string(u"\xDC00")},
    {"high before ASCII", "a\xef\xbf\xbdz", std::u16string(u"a\xD83Dz")},
    {"high at end", "x\xef\xbf\xbd", std::u16string(u"x\xD83D")},
    {"low before high", "\xef\xbf\xbd\xef\xbf\xbd",
     std::u16string(u"\xDE00\xD83D")},
    {"two highs then low", "\xef\xbf\xbd\xf0\x9f\x98\x80",
     std::u16string(u"\xD83D\xD83D\xDE00")},
};

TEST(CefStringTest, UnpairedSurrogatesBecomeReplacementCharactersInUtf8) {
  for (const Malformed& test : kUnpairedSurrogates) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.utf8, cef_string_utf16_to_utf8(test.utf16));
  }
}

TEST(CefStringTest, WideValuesOutsideUnicodeBecomeReplacementCharacters) {
  // Outside a template the branch not taken is still compiled, so both must build for either size
  // of wchar_t.
  if constexpr (sizeof(wchar_t) != 4) {
    GTEST_SKIP() << "wide strings are UTF-16 here, copied unit for unit";
  } else {
    struct {
      const char* name;
      std::wstring wide;
      std::u16string utf16;
    } const kCases[] = {
        {"surrogate value", std::wstring(1, static_cast<wchar_t>(0xD800)),
         u"\ufffd"},
        {"past U+10FFFF", std::wstring(1, static_cast<wchar_t>(0x110000)),
         u"\ufffd"},
        {"negative", std::wstring(1, static_cast<wchar_t>(-1)), u"\ufffd"},
    };
    for (const auto& test : kCases) {
      SCOPED_TRACE(test.name);
      EXPECT_EQ(test.utf16, cef_string_wide_to_utf16(test.wide));
    }
    // The other direction: a lone low surrogate must not come through as a wide value.
    EXPECT_EQ(L"\ufffd", cef_string_utf16_to_wide(std::u16string(u"\xDC00")));
  }
}

TEST(CefStringTest, NullPointersGiveEmptyStrings) {
  // The casts choose which pointer constructor is called.
  EXPECT_TRUE(CefString(static_cast<const char*>(nullptr)).empty());
  EXPECT_TRUE(CefString(static_cast<const char16_t*>(nullptr)).empty());
  EXPECT_TRUE(CefString(static_cast<const wchar_t*>(nullptr)).empty());
}

}  // namespace
