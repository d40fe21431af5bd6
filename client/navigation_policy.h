// Which navigations the client shows itself and which belong to the
// desktop: the service's sites load here, the rest of the web goes to the
// user's own browser.

#ifndef CLIENT_NAVIGATION_POLICY_H_
#define CLIENT_NAVIGATION_POLICY_H_

#include <string>
#include <vector>

#include "include/cef_request.h"

// A trusted site is a host together with its subdomains ("example.org"
// covers "www.example.org"); an IP address or "localhost" covers only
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

  // Adds each site of `list`, separated by commas, semicolons or spaces.
  void AddTrustedSites(const std::string& list);

  // Whether `url` is an http/https URL on a trusted site.
  bool IsTrusted(const std::string& url) const;

  // A main-frame navigation the page or the application started.
  // Redirects the server answers with, the application's own loads
  // (TT_EXPLICIT), reloads and history steps load, as does every scheme
  // other than http/https (the engine decides on those). An http/https
  // URL off the trusted sites goes out after a user gesture and is
  // cancelled without one.
  Verdict ForNavigation(const std::string& url,
                        cef_transition_type_t transition,
                        bool user_gesture,
                        bool is_redirect) const;

  // A new window a page asks for, on `target_url` (empty: a blank window).
  Verdict ForPopup(const std::string& target_url, bool user_gesture) const;

  // Whether a URL of `scheme` may be handed to the desktop's handler for
  // it (after the user says yes): never the web's own schemes, local
  // files, script, inline data or Chromium's own pages.
  static bool MayHandOutScheme(const std::string& scheme);

  const std::vector<std::string>& trusted_hosts() const {
    return trusted_hosts_;
  }

 private:
  Verdict OffSite(const std::string& url, bool user_gesture) const;

  std::vector<std::string> trusted_hosts_;
};

#endif  // CLIENT_NAVIGATION_POLICY_H_
