#include "app/shell_info.h"

// On Windows the engine is the Chromium Embedded Framework's library.
const char* ShellEngineName() {
  return "CEF";
}
