#include "client/navigation_policy.h"

#include <algorithm>
#include <cctype>

#include "include/cef_parser.h"

namespace {

bool IsWebScheme(const std::string& scheme) {
  return scheme == "http" || scheme == "https";
}

// The host of an http/https URL, without a trailing root dot; empty for
// anything else.
std::string WebHost(const std::string& url) {
  CefURLParts parts;
  if (!CefParseURL(url, parts) || !IsWebScheme(parts.scheme.ToString()))
    return std::string();
  std::string host = parts.host.ToString();
  if (!host.empty() && host.back() == '.')
    host.pop_back();
  return host;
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

}  // namespace

bool NavigationPolicy::AddTrustedSite(const std::string& address) {
  if (address.empty())
    return false;
  const std::string url = address.find("://") == std::string::npos
                              ? "http://" + address
                              : address;
  const std::string host = WebHost(url);
  if (host.empty())
    return false;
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
  const std::string host = WebHost(url);
  if (host.empty())
    return false;
  return std::any_of(trusted_hosts_.begin(), trusted_hosts_.end(),
                     [&host](const std::string& site) {
                       return Covers(site, host);
                     });
}

NavigationPolicy::Verdict NavigationPolicy::ForNavigation(
    const std::string& url,
    cef_transition_type_t transition,
    bool user_gesture,
    bool is_redirect) const {
  const unsigned source = transition & TT_SOURCE_MASK;
  if (is_redirect || source == TT_EXPLICIT || source == TT_RELOAD ||
      (transition & TT_FORWARD_BACK_FLAG))
    return Verdict::kLoad;
  return OffSite(url, user_gesture);
}

NavigationPolicy::Verdict NavigationPolicy::ForPopup(
    const std::string& target_url,
    bool user_gesture) const {
  return OffSite(target_url, user_gesture);
}

NavigationPolicy::Verdict NavigationPolicy::OffSite(const std::string& url,
                                                    bool user_gesture) const {
  // Only the web leaves: everything else is the engine's to load or refuse.
  if (WebHost(url).empty() || IsTrusted(url))
    return Verdict::kLoad;
  return user_gesture ? Verdict::kOpenOutside : Verdict::kCancel;
}

bool NavigationPolicy::MayHandOutScheme(const std::string& scheme) {
  static const char* const kKept[] = {
      "about",          "blob",       "chrome",      "chrome-error",
      "chrome-extension", "chrome-native", "chrome-search",
      "chrome-untrusted", "data",     "devtools",    "file",
      "filesystem",     "http",       "https",       "javascript",
      "qrc",            "view-source", "ws",         "wss"};
  if (scheme.empty())
    return false;
  for (const char* kept : kKept) {
    if (scheme == kept)
      return false;
  }
  return true;
}
