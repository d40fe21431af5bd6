// UTF-8 / UTF-16 / wide conversions behind CefString.
//
// Malformed input becomes U+FFFD, one per maximal invalid subpart as the
// Unicode standard recommends (and Chromium does), so conversions never fail
// and valid text round-trips exactly.

#include "include/internal/cef_string.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

// Decodes one code point at `i`, advancing it. Invalid sequences give
// U+FFFD and consume the longest prefix that could have started a valid one.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
  const auto b0 = static_cast<uint8_t>(s[i++]);
  if (b0 < 0x80)
    return b0;
  int need;
  char32_t cp;
  uint8_t lo = 0x80, hi = 0xBF;  // Range of the second byte.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0)
      lo = 0xA0;  // Overlong.
    if (b0 == 0xED)
      hi = 0x9F;  // Surrogates.
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0)
      lo = 0x90;  // Overlong.
    if (b0 == 0xF4)
      hi = 0x8F;  // Past U+10FFFF.
  } else {
    return kReplacement;
  }
  for (int k = 0; k < need; ++k) {
    if (i >= s.size())
      return kReplacement;
    const auto b = static_cast<uint8_t>(s[i]);
    if (b < lo || b > hi)
      return kReplacement;
    lo = 0x80;
    hi = 0xBF;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
  }
  return cp;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp >= 0x10000) {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  } else {
    out.push_back(static_cast<char16_t>(cp));
  }
}

// Decodes one code point of UTF-16 at `i`; an unpaired surrogate is U+FFFD.
char32_t DecodeUtf16(std::u16string_view s, size_t& i) {
  const char16_t c = s[i++];
  if (c < 0xD800 || c > 0xDFFF)
    return c;
  if (c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
    const char16_t low = s[i++];
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (low - 0xDC00);
  }
  return kReplacement;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string cef_string_utf8_to_utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();)
    AppendUtf16(out, DecodeUtf8(utf8, i));
  return out;
}

std::string cef_string_utf16_to_utf8(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (size_t i = 0; i < utf16.size();)
    AppendUtf8(out, DecodeUtf16(utf16, i));
  return out;
}

std::u16string cef_string_wide_to_utf16(std::wstring_view wide) {
  if constexpr (sizeof(wchar_t) == 2) {
    // Same encoding: unit for unit, nothing to validate.
    return std::u16string(wide.begin(), wide.end());
  } else {
    std::u16string out;
    out.reserve(wide.size());
    for (wchar_t w : wide) {
      auto cp = static_cast<char32_t>(w);
      if (cp > 0x10FFFF || IsSurrogate(cp))
        cp = kReplacement;
      AppendUtf16(out, cp);
    }
    return out;
  }
}

std::wstring cef_string_utf16_to_wide(std::u16string_view utf16) {
  if constexpr (sizeof(wchar_t) == 2) {
    return std::wstring(utf16.begin(), utf16.end());
  } else {
    std::wstring out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size();)
      out.push_back(static_cast<wchar_t>(DecodeUtf16(utf16, i)));
    return out;
  }
}
