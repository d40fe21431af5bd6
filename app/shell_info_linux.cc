#include "app/shell_info.h"

// On Linux the engine is Qt WebEngine.
const char* ShellEngineName() {
  return "Qt WebEngine";
}
