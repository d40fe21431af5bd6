// The registrable domain on Windows: this build has no public suffix list,
// so every host is a site of its own (with its subdomains). Narrower than
// the list's answer, never wider: "www.example.org" then does not cover
// "example.org", and nothing is trusted that the list would not trust.

#include "client/registrable_domain.h"

std::string RegistrableDomain(const std::string& host) {
  return host;
}
