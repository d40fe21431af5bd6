/*
 * Builds the load-failure page by plain concatenation, passing the URL and the error text through
 * the escaper so that neither can add markup.
 */
#include "client/error_page.h"

std::string EscapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Each input byte is examined once, so the ampersand of an inserted reference is not escaped
    // again: "a<b" becomes "a&lt;b".
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

std::string BuildErrorPage(std::string_view failed_url,
                           std::string_view error_text,
                           int error_code) {
  std::string page = "<html><body bgcolor=\"white\"><h2>Failed to load URL ";
  page += EscapeHtml(failed_url);
  page += " with error ";
  page += EscapeHtml(error_text);
  page += " (";
  // A decimal number, at most with a minus sign, needs no escaping.
  page += std::to_string(error_code);
  page += ").</h2></body></html>";
  return page;
}
