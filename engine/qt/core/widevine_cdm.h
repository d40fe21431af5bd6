// Where Qt WebEngine's Chromium looks for a Widevine CDM on Linux, in its
// order, as Debian's library holds the places: the "--widevine-path"
// switch alone when given; else Qt's plugin folders ("ppapi"), Chrome's
// and Chromium's component folders in the home folder (the newest
// version first, the one Chrome's "latest-component-updated-widevine-cdm"
// names before it), Firefox's "gmp-widevinecdm" folders of each profile,
// then the system's Chrome and Chromium.

#ifndef ENGINE_QT_CORE_WIDEVINE_CDM_H_
#define ENGINE_QT_CORE_WIDEVINE_CDM_H_

#include <optional>

#include <QString>
#include <QStringList>

namespace cef_engine {

struct WidevineCdm {
  QString path;     // The library's file.
  QString version;  // From manifest.json beside it; "" where none says.
};

// The places searched, in order. `widevine_path` is the switch's value
// ("" without it); `home` the home folder.
QStringList WidevineCdmCandidates(const QString& widevine_path,
                                  const QString& home);

// The first candidate that is a file, with its version; nothing when none
// is. Reads the file system only; any thread.
std::optional<WidevineCdm> FindWidevineCdm(const QString& widevine_path,
                                           const QString& home);

// The same for this process: its "--widevine-path" and $HOME.
std::optional<WidevineCdm> FindWidevineCdmForProcess();

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_WIDEVINE_CDM_H_
