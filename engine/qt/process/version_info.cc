// cef_version_info: the version of Qt WebEngine that is loaded, and of the
// Chromium inside it, as the library itself reports them at run time.

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cstdlib>

#include "engine/qt/core/ui_thread.h"
#include "include/cef_version.h"

namespace {

// Component `index` (from 0) of a dotted version such as "102.0.5005.177";
// 0 where there is none or it is no number.
int DottedComponent(const char* version, int index) {
  if (!version)
    return 0;
  const char* part = version;
  for (int i = 0; i < index; ++i) {
    while (*part && *part != '.')
      ++part;
    if (!*part)
      return 0;
    ++part;
  }
  if (*part < '0' || *part > '9')
    return 0;
  char* end = nullptr;
  const long value = std::strtol(part, &end, 10);
  if (value < 0 || value > 1000000 || (*end && *end != '.'))
    return 0;
  return static_cast<int>(value);
}

}  // namespace

int cef_version_info(int entry) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (entry >= 0 && entry <= 2)
    return DottedComponent(qWebEngineVersion(), entry);
  if (entry >= 4 && entry <= 7)
    return DottedComponent(qWebEngineChromiumVersion(), entry - 4);
  return 0;  // No commit number, and no such entry.
}
