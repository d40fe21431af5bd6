// Built with the application's settings: the Qt engine's own headers must
// be out of reach.

#include "engine/qt/browser/browser_impl.h"

int BoundaryEngineProbe() {
  return 0;
}
