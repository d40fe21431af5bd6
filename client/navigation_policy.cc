#include "client/navigation_policy.h"

#include <algorithm>
#include <cctype>

#include "client/registrable_domain.h"
#include "include/cef_parser.h"

namespace {

bool IsWebScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https";
}

// Characters a canonical host name may hold: Chromium's URL parser has put
// it in lower-case ASCII (an international name in its xn-- form), and an
// IPv6 address in brackets. Anything else (an escape, a quote, a comma,
// ...) is a host the policy cannot read.
bool IsReadableHost(const std::string& host) {
  if (host.empty())
    return false;
  if (host.front() == '[') {
    return host.back() == ']' &&
           std::all_of(host.begin() + 1, host.end() - 1, [](unsigned char c) {
             return std::isxdigit(c) || c == ':' || c == '.';
           });
  }
  if (host.front() == '.' || host.find("..") != std::string::npos)
    return false;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return (c >= 'a' && c <= 'z') || std::isdigit(c) || c == '-' || c == '.' ||
           c == '_';
  });
}

// The host of an http/https URL, without a trailing root dot; empty for
// anything else and for a host that cannot be read.
std::string WebHost(const std::string& url) {
  CefURLParts parts;
  if (!CefParseURL(url, parts) || !IsWebScheme(parts.scheme.ToString()))
    return std::string();
  std::string host = parts.host.ToString();
  if (!host.empty() && host.back() == '.')
    host.pop_back();
  return IsReadableHost(host) ? host : std::string();
}

bool IsAddressOrLocalhost(const std::string& host) {
  if (host.empty() || host.front() == '[' || host == "localhost")
    return true;
  return std::all_of(host.begin(), host.end(), [](unsigned char c) {
    return std::isdigit(c) || c == '.';
  });
}

bool Covers(const std::string& site, const std::string& host) {
  if (host == site)
    return true;
  if (IsAddressOrLocalhost(site) || host.size() <= site.size())
    return false;
  return host.compare(host.size() - site.size(), site.size(), site) == 0 &&
         host[host.size() - site.size() - 1] == '.';
}

// The scheme of `url` in lower case, or "" when it has none.
std::string SchemeOf(const std::string& url) {
  CefURLParts parts;
  if (!CefParseURL(url, parts))
    return std::string();
  return parts.scheme.ToString();
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

// A page of the opener's own: the empty document a window starts on, or
// an iframe's inline document.
bool IsOpenersBlank(const std::string& url) {
  return url == "about:blank" || StartsWith(url, "about:blank#") ||
         StartsWith(url, "about:blank?") || url == "about:srcdoc";
}

}  // namespace

bool NavigationPolicy::AddTrustedSite(const std::string& address) {
  return Add(address, false);
}

bool NavigationPolicy::AddServiceSite(const std::string& address) {
  return Add(address, true);
}

bool NavigationPolicy::Add(const std::string& address, bool whole_site) {
  if (address.empty())
    return false;
  const std::string url =
      address.find("://") == std::string::npos ? "http://" + address : address;
  const std::string named = WebHost(url);
  if (named.empty())
    return false;
  const std::string host = whole_site && !IsAddressOrLocalhost(named)
                               ? RegistrableDomain(named)
                               : named;
  if (std::find(trusted_hosts_.begin(), trusted_hosts_.end(), host) ==
      trusted_hosts_.end())
    trusted_hosts_.push_back(host);
  return true;
}

void NavigationPolicy::AddTrustedSites(const std::string& list) {
  std::string item;
  for (const char c : list + ",") {
    if (c == ',' || c == ';' || c == ' ' || c == '\t' || c == '\n') {
      AddTrustedSite(item);
      item.clear();
    } else {
      item += c;
    }
  }
}

bool NavigationPolicy::IsTrusted(const std::string& url) const {
  // A blob: URL carries the origin that made it: "blob:https://host/uuid".
  if (SchemeOf(url) == "blob")
    return IsTrusted(url.substr(5));
  const std::string host = WebHost(url);
  if (host.empty())
    return false;
  return std::any_of(
      trusted_hosts_.begin(), trusted_hosts_.end(),
      [&host](const std::string& site) { return Covers(site, host); });
}

NavigationPolicy::Verdict NavigationPolicy::ForNavigation(
    const std::string& url,
    cef_transition_type_t transition,
    bool user_gesture,
    bool is_redirect) const {
  const unsigned source = transition & TT_SOURCE_MASK;
  const bool redirect =
      is_redirect ||
      (transition & (TT_SERVER_REDIRECT_FLAG | TT_CLIENT_REDIRECT_FLAG));
  if (!redirect && (source == TT_EXPLICIT || source == TT_RELOAD ||
                    (transition & TT_FORWARD_BACK_FLAG)))
    return Verdict::kLoad;
  return Judge(url, user_gesture);
}

NavigationPolicy::Verdict NavigationPolicy::ForPopup(
    const std::string& target_url,
    bool user_gesture) const {
  if (target_url.empty())
    return Verdict::kLoad;
  return Judge(target_url, user_gesture);
}

NavigationPolicy::Verdict NavigationPolicy::Judge(const std::string& url,
                                                  bool user_gesture) const {
  if (IsTrusted(url) || IsOpenersBlank(url))
    return Verdict::kLoad;
  if (WebHost(url).empty())
    return Verdict::kCancel;  // Not the web, or not readable.
  return user_gesture ? Verdict::kOpenOutside : Verdict::kCancel;
}
