// cef_version_info: the version of Qt WebEngine that is loaded, and of the
// Chromium inside it, as the library itself reports them at run time; and
// CefFindWidevineCdm: the Widevine CDM that Chromium would load.

#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <cstdlib>
#include <optional>

#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/core/widevine_cdm.h"
#include "include/cef_version.h"
#include "include/cef_widevine_cdm.h"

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

bool CefFindWidevineCdm(CefString& path, CefString& version) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  path.clear();
  version.clear();
  const std::optional<cef_engine::WidevineCdm> cdm =
      cef_engine::FindWidevineCdmForProcess();
  if (!cdm)
    return false;
  path = cef_engine::ToCefString(cdm->path);
  version = cef_engine::ToCefString(cdm->version);
  return true;
}
