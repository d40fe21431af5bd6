// Conversions are total and lossless on what they produce: any bytes give
// UTF-16 that round-trips through UTF-8 and wide strings unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "include/internal/cef_string.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string utf16 = cef_string_utf8_to_utf16(bytes);
  const std::string utf8 = cef_string_utf16_to_utf8(utf16);
  // What came out of a conversion is valid, so it converts back exactly.
  if (cef_string_utf8_to_utf16(utf8) != utf16)
    std::abort();
  if (cef_string_wide_to_utf16(cef_string_utf16_to_wide(utf16)) != utf16)
    std::abort();

  // The same bytes read as raw UTF-16 code units (lone surrogates included).
  const std::u16string_view units(reinterpret_cast<const char16_t*>(data),
                                  size / sizeof(char16_t));
  const std::string from_units = cef_string_utf16_to_utf8(units);
  const std::u16string back = cef_string_utf8_to_utf16(from_units);
  if (cef_string_utf16_to_utf8(back) != from_units)
    std::abort();
  CefString s(std::u16string(units.begin(), units.end()));
  (void)s.ToWString();
  return 0;
}
