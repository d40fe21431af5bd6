// Chromium 102 inhibits the desktop's idle while a video plays
// (desktop_inhibit.h).

#include "engine/qt/process/desktop_inhibit.h"

namespace cef_engine {

bool ChromiumInhibitsWhileVideoPlays() {
  return true;
}

}  // namespace cef_engine
