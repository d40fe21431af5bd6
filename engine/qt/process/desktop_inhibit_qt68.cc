// Chromium 134, as Qt WebEngine 6.10 builds it, opens no session-bus
// connection for its wake locks: measured with a recording
// org.freedesktop.ScreenSaver while a muted video played, nothing but Qt's
// own connection spoke (desktop_inhibit.h).

#include "engine/qt/process/desktop_inhibit.h"

namespace cef_engine {

bool ChromiumInhibitsWhileVideoPlays() {
  return false;
}

}  // namespace cef_engine
