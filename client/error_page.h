// The one-line HTML page shown in place of content that failed to load.

#ifndef CLIENT_ERROR_PAGE_H_
#define CLIENT_ERROR_PAGE_H_

#include <string>
#include <string_view>

// `text` with & < > " written as character references, nothing else changed.
std::string EscapeHtml(std::string_view text);

// The error page for `failed_url` (UTF-8), `error_text` (UTF-8) and
// `error_code`, exactly: no doctype, no head, no line break.
std::string BuildErrorPage(std::string_view failed_url,
                           std::string_view error_text,
                           int error_code);

#endif  // CLIENT_ERROR_PAGE_H_
