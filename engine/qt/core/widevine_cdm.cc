// The Widevine CDM search (widevine_cdm.h).

#include "engine/qt/core/widevine_cdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>

#include "include/cef_command_line.h"

namespace cef_engine {

namespace {

constexpr char kLibrary[] = "libwidevinecdm.so";
constexpr char kChromeLayout[] =
    "/_platform_specific/linux_x64/libwidevinecdm.so";
// A manifest is a few hundred bytes; anything far larger is not one.
constexpr qint64 kMaxManifest = 64 * 1024;

// The version folders under `folder`, newest name first.
QStringList VersionFolders(const QString& folder) {
  QStringList found;
  // A folder that does not exist gives an empty list, so callers pass paths without checking them
  // first.
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                 QDir::Name | QDir::Reversed);
  for (const QFileInfo& entry : entries)
    found << entry.absoluteFilePath();
  return found;
}

// A Chrome-style component folder: the version Chrome names as its latest,
// then every version folder.
void AddComponentFolder(const QString& folder, QStringList* candidates) {
  QFile hint(folder + QStringLiteral("/latest-component-updated-widevine-cdm"));
  if (hint.open(QIODevice::ReadOnly) && hint.size() < kMaxManifest) {
    // Malformed JSON, a missing "Path" or one that is not a string all end as an empty string
    // here. The hint is then skipped and only the version folders are listed.
    const QString latest = QJsonDocument::fromJson(hint.readAll())
                               .object()
                               .value(QStringLiteral("Path"))
                               .toString();
    if (!latest.isEmpty())
      *candidates << latest + QLatin1String(kChromeLayout);
  }
  // The folder named by the hint may be listed a second time here. That changes no result, as
  // FindWidevineCdm stops at the first candidate that is a file.
  for (const QString& version : VersionFolders(folder))
    *candidates << version + QLatin1String(kChromeLayout);
}

// The "version" of the manifest.json beside `library` (Firefox's layout)
// or at the top of its component folder (Chrome's).
QString ManifestVersion(const QString& library) {
  QDir dir = QFileInfo(library).absoluteDir();
  // Looks in the library's own folder and up to three parents. In Chrome's layout the library is
  // in <version>/_platform_specific/linux_x64, so the manifest in <version> is reached on the
  // third pass, with `up` at 2.
  for (int up = 0; up < 4; ++up) {
    QFile manifest(dir.filePath(QStringLiteral("manifest.json")));
    if (manifest.open(QIODevice::ReadOnly)) {
      // The first manifest that opens decides the result: if it is too large or has no "version",
      // the answer is "" and no higher folder is tried.
      if (manifest.size() > kMaxManifest)
        return QString();
      return QJsonDocument::fromJson(manifest.readAll())
          .object()
          .value(QStringLiteral("version"))
          .toString();
    }
    if (!dir.cdUp())
      break;
  }
  return QString();
}

}  // namespace

QStringList WidevineCdmCandidates(const QString& widevine_path,
                                  const QString& home) {
  // A given path is the only candidate, so when it is not a file FindWidevineCdm returns nothing
  // rather than falling back to the places below.
  if (!widevine_path.isEmpty())
    return {widevine_path};
  QStringList candidates;
  candidates << QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                    QStringLiteral("/ppapi/") + QLatin1String(kLibrary);
  // With an empty home the paths below would start at the file system's root, as in
  // "/.config/chromium/WidevineCdm".
  if (!home.isEmpty()) {
    for (const char* folder : {"/.config/google-chrome/WidevineCdm",
                               "/.config/chromium/WidevineCdm"})
      AddComponentFolder(home + QLatin1String(folder), &candidates);
    // Takes every subfolder here as a possible profile; one without "gmp-widevinecdm" adds no
    // candidates.
    for (const QString& profile :
         VersionFolders(home + QStringLiteral("/.mozilla/firefox"))) {
      for (const QString& version :
           VersionFolders(profile + QStringLiteral("/gmp-widevinecdm")))
        candidates << version + u'/' + QLatin1String(kLibrary);
    }
  }
  candidates << QStringLiteral("/opt/google/chrome/WidevineCdm") +
                    QLatin1String(kChromeLayout);
  for (const char* folder : {"/usr/lib/chromium", "/usr/lib/chromium-browser",
                             "/usr/lib64/chromium"})
    candidates << QLatin1String(folder) + u'/' + QLatin1String(kLibrary);
  return candidates;
}

std::optional<WidevineCdm> FindWidevineCdm(const QString& widevine_path,
                                           const QString& home) {
  for (const QString& candidate :
       WidevineCdmCandidates(widevine_path, home)) {
    const QFileInfo file(candidate);
    // Rejects folders as well as missing paths, so the candidate list may name places that do not
    // exist on this system.
    if (file.isFile())
      return WidevineCdm{file.absoluteFilePath(),
                         ManifestVersion(file.absoluteFilePath())};
  }
  return std::nullopt;
}

std::optional<WidevineCdm> FindWidevineCdmForProcess() {
  CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
  // With no command line object or no such switch the value is empty, which makes
  // WidevineCdmCandidates list the standard places.
  const QString widevine_path =
      line ? QString::fromStdString(
                 line->GetSwitchValue("widevine-path").ToString())
           : QString();
  return FindWidevineCdm(widevine_path, QDir::homePath());
}

}  // namespace cef_engine
