// The Widevine CDM the engine's Chromium would load. CEF's API has no
// such call: a CEF build brings its CDM through its own component
// updater; this engine's Chromium looks for one that Chrome, Chromium or
// Firefox installed, or that "--widevine-path" names.

#ifndef ENGINE_INCLUDE_CEF_WIDEVINE_CDM_H_
#define ENGINE_INCLUDE_CEF_WIDEVINE_CDM_H_

#include "include/internal/cef_string.h"

// True when a CDM library is where the engine searches, in the engine's
// order: `path` is the library's file, `version` the version its
// manifest.json gives (empty where it has none). False, with both left
// empty, when none is found. Reads the files only, loads nothing, and
// needs no display; may be called before CefInitialize, on the main
// thread.
bool CefFindWidevineCdm(CefString& path, CefString& version);

#endif  // ENGINE_INCLUDE_CEF_WIDEVINE_CDM_H_
