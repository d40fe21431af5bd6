// Chromium's network error codes and their names.

#ifndef ENGINE_COMMON_NET_ERROR_NAMES_H_
#define ENGINE_COMMON_NET_ERROR_NAMES_H_

#include <string>
#include <string_view>

namespace cef_engine {

// "ERR_CONNECTION_REFUSED" for -102; "ERR_<code>" for a code not listed.
std::string NetErrorName(int code);

// The code named `name` ("ERR_CONNECTION_REFUSED" or without the "ERR_"
// prefix); ERR_FAILED (-2) for a name not listed.
int NetErrorCode(std::string_view name);

}  // namespace cef_engine

#endif  // ENGINE_COMMON_NET_ERROR_NAMES_H_
