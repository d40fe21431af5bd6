// URL parsing.

#ifndef ENGINE_INCLUDE_CEF_PARSER_H_
#define ENGINE_INCLUDE_CEF_PARSER_H_

#include "include/cef_base.h"

// The parts of a URL. Empty where the URL has none.
struct CefURLParts {
  CefString url;  // The whole URL, as given.
  CefString scheme;
  CefString username;
  CefString password;
  CefString host;
  CefString port;
  CefString origin;
  CefString path;
  CefString query;
  CefString fragment;
};

// Splits `url` into `parts`. Returns false when `url` is not a valid
// absolute URL; `parts` then holds nothing of use. Scheme and host come back in
// lower case.
bool CefParseURL(const CefString& url, CefURLParts& parts);

#endif  // ENGINE_INCLUDE_CEF_PARSER_H_
