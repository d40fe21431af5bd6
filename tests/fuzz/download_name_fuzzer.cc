// Whatever a server suggests, the cleaned name is one safe path component.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/common/download_name.h"
#include "include/internal/cef_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The raw bytes are read as UTF-16 code units, so lone surrogates reach the cleaner too. An odd
  // last byte is dropped: 5 bytes give 2 units.
  const std::u16string suggested(reinterpret_cast<const char16_t*>(data),
                                 size / sizeof(char16_t));
  const std::u16string name = cef_engine::SanitizeDownloadName(suggested);
  if (name.empty() || name == u"." || name == u".." || name.front() == u'.')
    std::abort();
  for (char16_t c : name) {
    // Besides separators and control characters, this rejects the Unicode bidirectional controls,
    // which can make a name display in another order.
    if (c == u'/' || c == u'\\' || c < 0x20 || (c >= 0x7F && c <= 0x9F) ||
        (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
      std::abort();
  }
  // The limit counts UTF-8 bytes, not UTF-16 units.
  if (cef_string_utf16_to_utf8(name).size() > cef_engine::kMaxDownloadNameBytes)
    std::abort();
  // Cleaning is idempotent.
  if (cef_engine::SanitizeDownloadName(name) != name)
    std::abort();
  return 0;
}
