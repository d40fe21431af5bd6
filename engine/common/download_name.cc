#include "engine/common/download_name.h"

#include "include/internal/cef_string.h"

namespace cef_engine {

namespace {

bool IsReplaced(char16_t c) {
  if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
    return true;  // C0 and C1 controls, NUL, DEL.
  switch (c) {
    case u'"':
    case u'*':
    case u':':
    case u'<':
    case u'>':
    case u'?':
    case u'|':
    case 0x061C:  // Arabic letter mark.
    case 0x200E:
    case 0x200F:  // LRM, RLM.
    case 0x2028:
    case 0x2029:  // Line and paragraph separators.
    case 0xFEFF:  // Byte-order mark / zero-width no-break.
      return true;
    default:
      break;
  }
  return (c >= 0x202A && c <= 0x202E) ||  // Embeddings and overrides.
         (c >= 0x2066 && c <= 0x2069);    // Isolates.
}

bool IsTrimmed(char16_t c) {
  return c == u' ' || c == u'.';
}

size_t Utf8Bytes(std::u16string_view s) {
  return cef_string_utf16_to_utf8(s).size();
}

// Cuts `s` to at most `max_bytes` of UTF-8 without splitting a surrogate pair.
std::u16string CutToBytes(std::u16string_view s, size_t max_bytes) {
  std::u16string out;
  size_t bytes = 0;
  for (size_t i = 0; i < s.size();) {
    const bool pair = s[i] >= 0xD800 && s[i] <= 0xDBFF && i + 1 < s.size() &&
                      s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF;
    const size_t units = pair ? 2 : 1;
    const size_t len = Utf8Bytes(s.substr(i, units));
    if (bytes + len > max_bytes)
      break;
    out.append(s.substr(i, units));
    bytes += len;
    i += units;
  }
  return out;
}

}  // namespace

std::u16string SanitizeDownloadName(std::u16string_view suggested) {
  // Last path component only, for either separator.
  const size_t slash = suggested.find_last_of(u"/\\");
  if (slash != std::u16string_view::npos)
    suggested.remove_prefix(slash + 1);

  std::u16string name;
  name.reserve(suggested.size());
  for (size_t i = 0; i < suggested.size(); ++i) {
    const char16_t c = suggested[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    const bool low = c >= 0xDC00 && c <= 0xDFFF;
    if (high && i + 1 < suggested.size() && suggested[i + 1] >= 0xDC00 &&
        suggested[i + 1] <= 0xDFFF) {
      name.push_back(c);
      name.push_back(suggested[++i]);
    } else if (high || low || IsReplaced(c)) {
      name.push_back(u'_');  // Unpaired surrogates too.
    } else {
      name.push_back(c);
    }
  }

  // No hidden files, nothing that Windows would silently strip.
  size_t begin = 0;
  while (begin < name.size() && IsTrimmed(name[begin]))
    ++begin;
  size_t end = name.size();
  while (end > begin && IsTrimmed(name[end - 1]))
    --end;
  name = name.substr(begin, end - begin);
  if (name.empty())
    return kDefaultDownloadName;

  if (Utf8Bytes(name) > kMaxDownloadNameBytes) {
    // Keep a plausible extension (short, after the last dot) whole.
    std::u16string ext;
    const size_t dot = name.find_last_of(u'.');
    if (dot != std::u16string::npos && dot > 0 && name.size() - dot <= 16)
      ext = name.substr(dot);
    std::u16string stem = name.substr(0, name.size() - ext.size());
    stem = CutToBytes(stem, kMaxDownloadNameBytes - Utf8Bytes(ext));
    while (!stem.empty() && IsTrimmed(stem.back()))
      stem.pop_back();
    name =
        stem.empty() ? std::u16string(kDefaultDownloadName) + ext : stem + ext;
  }
  return name;
}

}  // namespace cef_engine
