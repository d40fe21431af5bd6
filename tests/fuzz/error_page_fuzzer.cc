// Feeds arbitrary URL and error text to the error page: the page must keep
// its fixed frame, and no '<', '>' or '"' of the input may survive
// unescaped.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "client/error_page.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first four bytes become the error code, so shorter input holds no case.
  if (size < 4)
    return 0;
  int code;
  // Copied rather than cast, since the input need not be aligned for an int.
  std::memcpy(&code, data, sizeof(code));
  std::string_view rest(reinterpret_cast<const char*>(data) + 4, size - 4);
  // The first NUL parts URL from text: "a\0b" gives "a" and "b". Without one the whole rest is the
  // URL, and the text must be set empty, because npos + 1 wraps to 0 and would repeat the URL.
  const size_t split = rest.find('\0');
  const std::string_view url = rest.substr(0, split);
  const std::string_view text = split == std::string_view::npos
                                    ? std::string_view()
                                    : rest.substr(split + 1);

  const std::string page = BuildErrorPage(url, text, code);
  static constexpr std::string_view kHead =
      "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
  static constexpr std::string_view kTail = ").</h2></body></html>";
  if (page.compare(0, kHead.size(), kHead) != 0 ||
      page.size() < kHead.size() + kTail.size() ||
      page.compare(page.size() - kTail.size(), kTail.size(), kTail) != 0)
    std::abort();
  const std::string_view middle(page.data() + kHead.size(),
                                page.size() - kHead.size() - kTail.size());
  if (middle.find_first_of("<>\"") != std::string_view::npos)
    std::abort();
  if (EscapeHtml(url).size() < url.size())
    std::abort();
  return 0;
}
