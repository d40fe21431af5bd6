// The version of the engine library and of the Chromium it carries.

#ifndef ENGINE_INCLUDE_CEF_VERSION_H_
#define ENGINE_INCLUDE_CEF_VERSION_H_

// Returns one component of the running engine's version, read from the
// engine library itself, never from what the application was compiled
// against. `entry`:
//   0 CEF_VERSION_MAJOR, 1 CEF_VERSION_MINOR, 2 CEF_VERSION_PATCH: the
//     engine library's own version (on this engine, Qt WebEngine's);
//   3 CEF_COMMIT_NUMBER (0 where the library has none);
//   4 CHROME_VERSION_MAJOR, 5 CHROME_VERSION_MINOR, 6 CHROME_VERSION_BUILD,
//     7 CHROME_VERSION_PATCH: the Chromium the library carries.
// Any other entry, or a component the library does not report, gives 0.
// May be called from any thread, before CefInitialize too.
extern "C" int cef_version_info(int entry);

#endif  // ENGINE_INCLUDE_CEF_VERSION_H_
