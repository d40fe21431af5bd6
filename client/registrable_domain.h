// The site a host belongs to: its registrable domain, as browsers read it
// from the public suffix list. One body per platform
// (platform/registrable_domain_linux.cc, platform/registrable_domain_win.cc).

#ifndef CLIENT_REGISTRABLE_DOMAIN_H_
#define CLIENT_REGISTRABLE_DOMAIN_H_

#include <string>

// The registrable domain of `host`, a canonical lower-case ASCII host name
// (as the engine's URL parser gives it): "www.example.co.uk" gives
// "example.co.uk", and "alice.github.io" stays "alice.github.io", since
// "github.io" is a public suffix. A host that has none (a public suffix
// itself, a single label such as "localhost", an IP address) or one that
// cannot be looked up gives the host itself: the narrowest site, so a
// failed look-up never widens trust. Thread-safe; no engine calls.
std::string RegistrableDomain(const std::string& host);

#endif  // CLIENT_REGISTRABLE_DOMAIN_H_
