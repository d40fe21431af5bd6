// Built with the application's settings: the engine's shared code is the
// engine's, not the application's.

#include "engine/common/command_line_impl.h"

int BoundaryEngineCommonProbe() {
  return 0;
}
