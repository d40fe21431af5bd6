// Which navigations the client shows itself and which belong to the
// desktop. The rule: a client window shows only trusted content. The
// service's sites load here, the rest of the web goes to the user's own
// browser after the user's click or key, and anything the policy cannot
// read or place is refused (it fails closed).

#ifndef CLIENT_NAVIGATION_POLICY_H_
#define CLIENT_NAVIGATION_POLICY_H_

#include <string>
#include <vector>

#include "include/cef_request.h"

// A trusted site is a host together with its subdomains ("example.org"
// covers "www.example.org"). The service's own site is wider: the
// registrable domain of its host, from the public suffix list
// (registrable_domain.h), so "www.example.org" trusts "example.org" and
// "accounts.example.org", while "alice.github.io" trusts neither
// "github.io" nor "bob.github.io". An IP address or "localhost" covers only
// itself. The port does not count. Plain value, no engine calls.
class NavigationPolicy {
 public:
  enum class Verdict {
    kLoad,         // The client loads it, as any browser would.
    kOpenOutside,  // The desktop's browser gets the URL; the client stays.
    kCancel,       // Nothing happens.
  };

  NavigationPolicy() = default;

  // Adds the site of `address`: a URL, a bare host ("example.org") or
  // host:port, read as an address bar would ("http://" in front of text
  // without "://"). Text naming no http/https host adds nothing; returns
  // whether a site was added.
  bool AddTrustedSite(const std::string& address);

  // As AddTrustedSite, for the service itself (its built-in address, or
  // one the user named to open): adds the registrable domain of its host.
  bool AddServiceSite(const std::string& address);

  // Adds each site of `list`, separated by commas, semicolons or spaces.
  void AddTrustedSites(const std::string& list);

  // Whether `url` is an http/https URL on a trusted site, or a blob: URL
  // whose inner origin is one.
  bool IsTrusted(const std::string& url) const;

  // A main-frame navigation or one hop of it. The application's own loads
  // (TT_EXPLICIT), reloads and history steps load as they are; every other
  // navigation and every redirect hop (`is_redirect`, or a redirect flag
  // on the transition), whoever started it, is judged by where it goes
  // (Judge).
  Verdict ForNavigation(const std::string& url,
                        cef_transition_type_t transition,
                        bool user_gesture,
                        bool is_redirect) const;

  // A new window a page asks for, on `target_url`. With none (CEF names no
  // URL for a window on its initial empty document) it shows what its
  // opener writes into it: it loads, and whether it is the opener page's
  // own is the engine's to keep. Otherwise judged as a navigation (Judge).
  Verdict ForPopup(const std::string& target_url, bool user_gesture) const;

  // Where `url` goes: a trusted http/https page or a blob: of one loads,
  // as do about:blank and about:srcdoc (content of the page that asked);
  // an http/https page elsewhere goes out after a user gesture and is
  // cancelled without one; everything else is cancelled: other schemes
  // (data:, file:, ...), a blob: of another site, and a URL whose host
  // cannot be read.
  Verdict Judge(const std::string& url, bool user_gesture) const;

  const std::vector<std::string>& trusted_hosts() const {
    return trusted_hosts_;
  }

 private:
  bool Add(const std::string& address, bool whole_site);

  std::vector<std::string> trusted_hosts_;
};

#endif  // CLIENT_NAVIGATION_POLICY_H_
