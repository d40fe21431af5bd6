// Turns a server- or page-suggested download name into one safe file name.

#ifndef ENGINE_COMMON_DOWNLOAD_NAME_H_
#define ENGINE_COMMON_DOWNLOAD_NAME_H_

#include <string>
#include <string_view>

namespace cef_engine {

// The name used when nothing usable is left of the suggestion.
inline constexpr char16_t kDefaultDownloadName[] = u"download";

// Longest result, in UTF-8 bytes. Leaves room under the usual 255-byte file
// name limit for the " (1)" that a clash adds.
inline constexpr size_t kMaxDownloadNameBytes = 240;

// Keeps only the last path component, replaces control, bidi-format and
// file-system-reserved characters by '_', drops leading dots and
// surrounding spaces, and shortens long names while keeping the extension.
// The result is never empty, ".", "..", and holds no '/' or '\\'.
std::u16string SanitizeDownloadName(std::u16string_view suggested);

}  // namespace cef_engine

#endif  // ENGINE_COMMON_DOWNLOAD_NAME_H_
