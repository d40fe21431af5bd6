// The engine's string type: UTF-16 code units, as at every API boundary.

#ifndef ENGINE_INCLUDE_INTERNAL_CEF_STRING_H_
#define ENGINE_INCLUDE_INTERNAL_CEF_STRING_H_

#include <cstddef>
#include <string>
#include <string_view>

// Conversions between the three encodings the API meets. Each one is total:
// malformed input (invalid UTF-8 bytes, unpaired surrogates, wide values
// outside Unicode) becomes U+FFFD and never stops the conversion. Valid
// input, non-BMP characters included, round-trips exactly.
std::u16string cef_string_utf8_to_utf16(std::string_view utf8);
std::string cef_string_utf16_to_utf8(std::u16string_view utf16);
std::u16string cef_string_wide_to_utf16(std::wstring_view wide);
std::wstring cef_string_utf16_to_wide(std::u16string_view utf16);

class CefString {
 public:
  CefString() = default;
  CefString(const char* utf8)
      : str_(utf8 ? cef_string_utf8_to_utf16(utf8) : std::u16string()) {}
  CefString(const std::string& utf8) : str_(cef_string_utf8_to_utf16(utf8)) {}
  CefString(const wchar_t* wide)
      : str_(wide ? cef_string_wide_to_utf16(wide) : std::u16string()) {}
  CefString(const std::wstring& wide) : str_(cef_string_wide_to_utf16(wide)) {}
  CefString(const char16_t* utf16) : str_(utf16 ? utf16 : u"") {}
  CefString(const std::u16string& utf16) : str_(utf16) {}
  CefString(std::u16string&& utf16) : str_(std::move(utf16)) {}

  bool empty() const { return str_.empty(); }
  size_t length() const { return str_.length(); }
  size_t size() const { return str_.size(); }
  const char16_t* c_str() const { return str_.c_str(); }
  void clear() { str_.clear(); }

  // UTF-8 copy of the string.
  std::string ToString() const { return cef_string_utf16_to_utf8(str_); }
  // Wide copy: UTF-16 where wchar_t is 16 bits (code unit for code unit),
  // UTF-32 elsewhere.
  std::wstring ToWString() const { return cef_string_utf16_to_wide(str_); }
  const std::u16string& ToString16() const { return str_; }

  bool FromString(const std::string& utf8) {
    str_ = cef_string_utf8_to_utf16(utf8);
    return true;
  }
  bool FromWString(const std::wstring& wide) {
    str_ = cef_string_wide_to_utf16(wide);
    return true;
  }

  operator std::u16string() const { return str_; }

  friend bool operator==(const CefString& a, const CefString& b) {
    return a.str_ == b.str_;
  }
  friend bool operator<(const CefString& a, const CefString& b) {
    return a.str_ < b.str_;
  }

 private:
  std::u16string str_;
};

#endif  // ENGINE_INCLUDE_INTERNAL_CEF_STRING_H_
