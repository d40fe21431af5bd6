// CefParseURL in plain C++. The engines hand the application URLs that
// Chromium has already put in canonical form; this splits them the way
// Chromium reads them (for http, https, ws, wss and file a backslash
// counts as a slash, and the host follows the last '@' of the authority).

#include "include/cef_parser.h"

#include <cctype>
#include <string>

namespace {

// Splits a URL into its parts by cutting pieces off a string from left to right: scheme,
// authority, then fragment and query, with the path as what remains. The scheme decides how the
// authority is found, because special schemes take one with any number of slashes while others
// need exactly a leading "//". Malformed schemes, hosts and ports end the parse with false.
bool IsSpecial(const std::string& scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" ||
         scheme == "wss" || scheme == "file" || scheme == "ftp";
}

// The cast to unsigned char is required: std::tolower is undefined for negative values, which
// bytes above 0x7f can be where char is signed.
std::string Lower(std::string text) {
  for (char& c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// An empty host passes here; the caller decides whether the scheme allows that. Bytes above 0x7f
// pass too.
bool ValidHostChars(const std::string& host) {
  for (unsigned char c : host) {
    if (c <= ' ' || c == 0x7f || c == '/' || c == '\\' || c == '?' ||
        c == '#' || c == '@' || c == '<' || c == '>' || c == '^' || c == '|')
      return false;
  }
  return true;
}

}  // namespace

// Read `parts` only after true: user name and password are written before the host and port are
// checked.
bool CefParseURL(const CefString& url, CefURLParts& parts) {
  parts = CefURLParts();
  const std::string text = url.ToString();
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  for (size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
      return false;
  }
  const std::string scheme = Lower(text.substr(0, colon));
  std::string rest = text.substr(colon + 1);
  const bool special = IsSpecial(scheme);

  std::string authority;
  bool has_authority = false;
  if (special) {
    size_t start = 0;
    while (start < rest.size() && (rest[start] == '/' || rest[start] == '\\'))
      ++start;
    // The delimiter stays at the front of `rest`, so the fragment and query searches below still
    // see it.
    const size_t end = rest.find_first_of("/\\?#", start);
    authority =
        rest.substr(start, end == std::string::npos ? end : end - start);
    rest = end == std::string::npos ? "" : rest.substr(end);
    has_authority = true;
  } else if (rest.rfind("//", 0) == 0) {
    // The search starts at 2 to skip the leading "//". A backslash does not end the authority
    // here.
    const size_t end = rest.find_first_of("/?#", 2);
    authority = rest.substr(2, end == std::string::npos ? end : end - 2);
    rest = end == std::string::npos ? "" : rest.substr(end);
    has_authority = true;
  }

  std::string host, port;
  if (has_authority) {
    const size_t at = authority.rfind('@');
    if (at != std::string::npos) {
      const std::string userinfo = authority.substr(0, at);
      // The first colon separates, so "u:p:q" gives the user "u" and the password "p:q".
      const size_t sep = userinfo.find(':');
      parts.username = userinfo.substr(0, sep);
      if (sep != std::string::npos)
        parts.password = userinfo.substr(sep + 1);
      authority = authority.substr(at + 1);
    }
    size_t port_colon = std::string::npos;
    // In "[::1]:8080" the colons inside the brackets belong to the address, so the port is looked
    // for only after "]". The host keeps its brackets.
    if (!authority.empty() && authority[0] == '[') {
      const size_t close = authority.find(']');
      if (close == std::string::npos)
        return false;
      host = authority.substr(0, close + 1);
      if (close + 1 < authority.size()) {
        if (authority[close + 1] != ':')
          return false;
        port_colon = close + 1;
      }
    } else {
      port_colon = authority.rfind(':');
      host = authority.substr(0, port_colon);
    }
    if (port_colon != std::string::npos) {
      port = authority.substr(port_colon + 1);
      for (unsigned char c : port) {
        if (!std::isdigit(c))
          return false;
      }
    }
    host = Lower(host);
    if (!ValidHostChars(host))
      return false;
    if (host.empty() && special && scheme != "file")
      return false;
  }

  // The fragment has to go first: in "/a#b?c" the "?" belongs to the fragment "b?c", and there is
  // no query.
  const size_t hash = rest.find('#');
  if (hash != std::string::npos) {
    parts.fragment = rest.substr(hash + 1);
    rest = rest.substr(0, hash);
  }
  const size_t question = rest.find('?');
  if (question != std::string::npos) {
    parts.query = rest.substr(question + 1);
    rest = rest.substr(0, question);
  }
  parts.url = text;
  parts.scheme = scheme;
  parts.host = host;
  parts.port = port;
  parts.path = rest;
  if (has_authority && !host.empty()) {
    parts.origin =
        scheme + "://" + host + (port.empty() ? "" : ":" + port) + "/";
  }
  return true;
}
