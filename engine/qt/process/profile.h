// The profile every browser of the process shares: in memory, or kept in
// the cache folder the start-up options name, which this process then
// holds locked against a second client.

#ifndef ENGINE_QT_PROCESS_PROFILE_H_
#define ENGINE_QT_PROCESS_PROFILE_H_

#include <string>

class QWebEngineProfile;

namespace cef_engine {

struct StartupOptions;

// Before the QApplication exists. Creates options->cache_path if missing
// and takes its lock for the rest of the process's life. A folder that
// cannot be created or written is reported on stderr and cleared from
// `options` (the profile then stays in memory). False, with `error` set,
// when another process holds the folder: sharing it would let two
// Chromium instances write the same databases.
bool ClaimCacheFolder(StartupOptions* options, std::string* error);

// After the QApplication exists: the profile `options` describe. The
// caller owns it (ContextQt deletes it at shutdown).
QWebEngineProfile* CreateProfile(const StartupOptions& options);

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_PROFILE_H_
