// Captions for titled and untitled pages (page_caption.h).

#include "client/page_caption.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The byte of the escape at `s[i]` ("%XY"), or -1.
int EscapedByte(const std::string& s, size_t i) {
  if (i + 2 >= s.size() || s[i] != '%')
    return -1;
  const int high = HexValue(s[i + 1]);
  const int low = HexValue(s[i + 2]);
  return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// ASCII shown unescaped: letters, digits, space and the marks that carry
// no meaning in an address. '#', '%', '&', '+', '/', ';', '=', '?' and the
// like keep their escape, which is what tells them apart from the
// address's own separators.
bool ShownAscii(int byte) {
  if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
      (byte >= '0' && byte <= '9'))
    return true;
  switch (byte) {
    case ' ':
    case '!':
    case '"':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '-':
    case '.':
    case '<':
    case '>':
    case '^':
    case '_':
    case '`':
    case '{':
    case '|':
    case '}':
    case '~':
      return true;
    default:
      return false;
  }
}

// Characters beyond ASCII that stay escaped: controls, bidi and other
// invisible formatting, line separators, and non-characters, which could
// make the address read as something it is not.
bool ShownCodePoint(uint32_t c) {
  if (c < 0xA0)
    return false;  // C1 controls (ASCII never gets here).
  if (c == 0x00AD || c == 0x061C || c == 0x115F || c == 0x1160 || c == 0x3164 ||
      c == 0xFEFF || c == 0xFFA0)
    return false;
  if ((c >= 0x2000 && c <= 0x200F) || (c >= 0x2028 && c <= 0x202F) ||
      (c >= 0x205F && c <= 0x206F) || (c >= 0xFFF0 && c <= 0xFFFF) ||
      (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE ||
      (c >= 0xE0000 && c <= 0xE0FFF))
    return false;
  return true;
}

// Decodes one UTF-8 sequence from `bytes` at `i`; returns its length (0
// when it is not valid UTF-8) and the code point in `c`.
size_t DecodeUtf8(const std::string& bytes, size_t i, uint32_t* c) {
  const auto b = [&](size_t k) { return static_cast<uint8_t>(bytes[k]); };
  const uint8_t lead = b(i);
  size_t length = 0;
  uint32_t value = 0;
  uint32_t minimum = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  if (i + length > bytes.size())
    return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((b(i + k) & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (b(i + k) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF ||
      (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *c = value;
  return length;
}

// `text` with the escapes undone that ShownAscii and ShownCodePoint allow.
std::string Unescape(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const int byte = EscapedByte(text, i);
    if (byte < 0) {
      out += text[i++];
      continue;
    }
    if (byte < 0x80) {
      if (ShownAscii(byte))
        out += static_cast<char>(byte);
      else
        out.append(text, i, 3);
      i += 3;
      continue;
    }
    // A run of escaped bytes beyond ASCII: each valid UTF-8 character in
    // it is shown unless it is one to keep escaped.
    std::string bytes;
    std::vector<size_t> starts;
    size_t j = i;
    for (int next; (next = EscapedByte(text, j)) >= 0x80; j += 3) {
      bytes += static_cast<char>(next);
      starts.push_back(j);
    }
    for (size_t k = 0; k < bytes.size();) {
      uint32_t c = 0;
      const size_t length = DecodeUtf8(bytes, k, &c);
      if (length && ShownCodePoint(c)) {
        out.append(bytes, k, length);
        k += length;
      } else {
        const size_t count = length ? length : 1;
        out.append(text, starts[k], 3 * count);
        k += count;
      }
    }
    i = j;
  }
  return out;
}

}  // namespace

CefString PageCaption::OnTitleChange(int id,
                                     const CefString& title,
                                     const CefString& url) {
  titles_[id] = title;
  if (!title.empty())
    return title;
  CefString caption;
  caption.FromString(AddressForDisplay(url.ToString()));
  return caption;
}

bool PageCaption::OnAddressChange(int id,
                                  const CefString& url,
                                  CefString* caption) {
  auto it = titles_.find(id);
  if (it == titles_.end() || !it->second.empty())
    return false;
  caption->FromString(AddressForDisplay(url.ToString()));
  return true;
}

void PageCaption::Forget(int id) {
  titles_.erase(id);
}

std::string PageCaption::AddressForDisplay(const std::string& url) {
  const size_t colon = url.find(':');
  if (colon == std::string::npos)
    return Unescape(url);
  const std::string scheme = url.substr(0, colon);
  if (url.compare(colon, 3, "://") != 0)
    return url.substr(0, colon + 1) + Unescape(url.substr(colon + 1));
  const size_t authority_start = colon + 3;
  const size_t authority_end =
      std::min(url.find_first_of("/?#", authority_start), url.size());
  std::string authority =
      url.substr(authority_start, authority_end - authority_start);
  const size_t at = authority.rfind('@');
  if (at != std::string::npos)
    authority.erase(0, at + 1);
  std::string rest = url.substr(authority_end);
  // A bare host: its lone "/" says nothing.
  if (rest == "/")
    rest.clear();
  const std::string shown_scheme = scheme == "http" ? "" : scheme + "://";
  return shown_scheme + authority + Unescape(rest);
}
