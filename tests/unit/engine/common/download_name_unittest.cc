/*
 * Checks that SanitizeDownloadName turns a suggested file name, however hostile or long, into a
 * single usable name. Each result passes through ExpectSafeName, which states the rules that hold
 * for every input; the tables then add exact results or, for long names, what the shortening must
 * keep. Lengths are measured in UTF-8 bytes although the names are UTF-16, so the tests convert
 * before they count.
 */
#include "engine/common/download_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "include/internal/cef_string.h"

namespace {

using cef_engine::kDefaultDownloadName;
using cef_engine::kMaxDownloadNameBytes;
using cef_engine::SanitizeDownloadName;

std::string Utf8(const std::u16string& s) {
  return cef_string_utf16_to_utf8(s);
}

bool IsBidiFormat(char16_t c) {
  // The Arabic letter mark and the two direction marks, then the embeddings and overrides, then
  // the isolates.
  return c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// What every result must be, whatever it was made from.
void ExpectSafeName(const std::u16string& name) {
  EXPECT_FALSE(name.empty());
  EXPECT_NE(u".", name);
  EXPECT_NE(u"..", name);
  EXPECT_NE(u'.', name.empty() ? u'x' : name.front()) << "hidden file";
  for (const char16_t c : name) {
    EXPECT_NE(u'/', c);
    EXPECT_NE(u'\\', c);
    // Covers both control ranges, below U+0020 and U+007F to U+009F, DEL included.
    EXPECT_FALSE(c < 0x20 || (c >= 0x7F && c <= 0x9F))
        << "control U+" << std::hex << static_cast<int>(c);
    EXPECT_FALSE(IsBidiFormat(c))
        << "bidi U+" << std::hex << static_cast<int>(c);
  }
  // Well-formed UTF-16: no surrogate split or left unpaired.
  EXPECT_EQ(name, cef_string_utf8_to_utf16(Utf8(name)));
  EXPECT_LE(Utf8(name).size(), kMaxDownloadNameBytes);
}

struct NameCase {
  const char* name;
  std::u16string suggested;
  // The exact result, where the rules leave no choice.
  std::optional<std::u16string> expected;
};

// In the exact rows each forbidden character becomes one '_', while path parts up to the last
// separator and leading dots are dropped: "C:\\Users/me\\..\\x.doc" gives "x.doc". The NUL row
// states its length, 7, to keep what follows the NUL.
const NameCase kNameCases[] = {
    {"plain", u"report.csv", u"report.csv"},
    {"non-BMP kept", u"\U0001F600 \U0001D11E.png",
     u"\U0001F600 \U0001D11E.png"},
    {"relative path", u"../../x", u"x"},
    {"server path", u"../../etc/evil.sh", u"evil.sh"},
    {"absolute path", u"/etc/passwd", u"passwd"},
    {"backslash path", u"a\\b.txt", u"b.txt"},
    {"mixed separators", u"C:\\Users/me\\..\\x.doc", u"x.doc"},
    {"hidden file", u".bashrc", u"bashrc"},
    {"dot dot", u"..", kDefaultDownloadName},
    {"dot", u".", kDefaultDownloadName},
    {"empty", u"", kDefaultDownloadName},
    {"directory", u"dir/", kDefaultDownloadName},
    {"only dots and spaces", u" . .. ", kDefaultDownloadName},
    {"surrounding spaces", u"  name.txt  ", u"name.txt"},
    {"control characters",
     u"a\x01"
     u"b\x1f"
     u"c\x7f"
     u"d\x85.txt",
     u"a_b_c_d_.txt"},
    {"line break", u"a\nb\r.txt", u"a_b_.txt"},
    {"NUL", std::u16string(u"a\0b.txt", 7), u"a_b.txt"},
    {"right-to-left override", u"invoice\u202Etxt.exe", u"invoice_txt.exe"},
    {"bidi isolates and marks", u"a\u2066b\u200Fc\u061Cd.txt", u"a_b_c_d.txt"},
    {"unpaired surrogate",
     std::u16string(u"a\xD800"
                    u"b.txt"),
     u"a_b.txt"},
    {"markup", u"<b>x</b>.html", std::nullopt},
    {"script", u"<script>alert(\"x\")</script>", std::nullopt},
    {"reserved characters", u"a:b*c?d|e\"f.txt", std::nullopt},
};

TEST(DownloadNameTest, SanitizesSuggestedNames) {
  for (const NameCase& test : kNameCases) {
    SCOPED_TRACE(test.name);
    const std::u16string name = SanitizeDownloadName(test.suggested);
    ExpectSafeName(name);
    // Without an exact result, the general rules above are the whole check.
    if (test.expected) {
      EXPECT_EQ(*test.expected, name);
    }
  }
}

struct LongCase {
  const char* name;
  std::u16string suggested;
  // The extension that must survive the cut, if any.
  std::u16string extension;
  // Fewest UTF-8 bytes the result may have: the cut takes no more than it
  // must (a whole character may not fit).
  size_t min_bytes;
};

std::u16string Repeat(const std::u16string& s, int n) {
  std::u16string out;
  for (int i = 0; i < n; ++i)
    out += s;
  return out;
}

// The rows count on a limit of 240 bytes. With ".txt" taking 4, 236 are left for the stem: 78
// three-byte characters fill 234, so the result has 238. In the last row the dots at the cut may
// be dropped, which leaves 230 + 4.
const LongCase kLongCases[] = {
    {"exactly at the limit", Repeat(u"a", 236) + u".pdf", u".pdf", 240},
    {"ASCII with extension", Repeat(u"a", 300) + u".pdf", u".pdf", 240},
    {"ASCII without extension", Repeat(u"a", 300), u"", 240},
    {"three-byte characters", Repeat(u"\u65e5", 100) + u".txt", u".txt", 238},
    {"non-BMP characters", Repeat(u"\U0001F600", 100) + u".txt", u".txt", 237},
    {"non-BMP extension", Repeat(u"a", 300) + u".\U0001F600", u".\U0001F600",
     240 - 3},
    {"too long to be an extension", u"a." + Repeat(u"b", 300), u"", 240},
    {"dots at the cut", Repeat(u"a", 230) + Repeat(u".", 20) + u".tar", u".tar",
     230 + 4},
};

TEST(DownloadNameTest, ShortensLongNamesKeepingTheExtension) {
  for (const LongCase& test : kLongCases) {
    SCOPED_TRACE(test.name);
    const std::u16string name = SanitizeDownloadName(test.suggested);
    ExpectSafeName(name);
    EXPECT_GE(Utf8(name).size(), test.min_bytes);
    // Stops here if the name is shorter than the extension, since the unsigned subtraction below
    // would wrap and substr would throw.
    ASSERT_GE(name.size(), test.extension.size());
    EXPECT_EQ(test.extension, name.substr(name.size() - test.extension.size()));
    // What is kept of the stem is the start of the original.
    const std::u16string stem =
        name.substr(0, name.size() - test.extension.size());
    // Together with min_bytes this rules out a stem that is replaced or cut harder than needed.
    EXPECT_EQ(stem, test.suggested.substr(0, stem.size()));
  }
}

}  // namespace
