// The registrable domain on Linux: libpsl, with the distribution's public
// suffix list (Debian's publicsuffix) where it is newer than libpsl's own.

#include "client/registrable_domain.h"

#include <libpsl.h>

namespace {

// Loaded once, on first use, and kept for the life of the process (libpsl
// lists are read-only after loading, so lookups may run on any thread).
const psl_ctx_t* List() {
  static const psl_ctx_t* const list = [] {
    const psl_ctx_t* loaded = psl_latest(nullptr);
    return loaded ? loaded : psl_builtin();
  }();
  return list;
}

bool IsIpAddress(const std::string& host) {
  if (!host.empty() && host.front() == '[')
    return true;  // IPv6, bracketed as the URL parser gives it.
  for (const char c : host) {
    if ((c < '0' || c > '9') && c != '.')
      return false;
  }
  return !host.empty();
}

}  // namespace

std::string RegistrableDomain(const std::string& host) {
  if (host.empty() || IsIpAddress(host))
    return host;
  const psl_ctx_t* list = List();
  if (!list)
    return host;
  const char* domain = psl_registrable_domain(list, host.c_str());
  return domain ? std::string(domain) : host;
}
