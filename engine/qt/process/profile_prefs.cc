// The profile's own preferences file (profile_prefs.h).

#include "engine/qt/process/profile_prefs.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>
#include <QWebEngineProfile>

namespace cef_engine {

namespace {

// Keeps a profile's JSON values in memory and mirrors them to one file. Of finds or makes the
// profile's object, and its constructor loads the file. Get then answers from memory alone, while
// Set changes memory first and has Write replace the file.
constexpr char kFileName[] = "Preferences";
// Far more than the few entries kept; a larger file is not ours to read.
constexpr qint64 kMaxFileBytes = 1 << 20;

}  // namespace

ProfilePrefs* ProfilePrefs::Of(QWebEngineProfile* profile) {
  if (!profile)
    return nullptr;
  // The constructor makes the object a child of the profile, so this search finds it on later
  // calls.
  if (auto* prefs = profile->findChild<ProfilePrefs*>(
          QString(), Qt::FindDirectChildrenOnly)) {
    return prefs;
  }
  QString path;
  if (!profile->isOffTheRecord() &&
      !profile->persistentStoragePath().isEmpty()) {
    path = QDir(profile->persistentStoragePath())
               .filePath(QString::fromLatin1(kFileName));
  }
  return new ProfilePrefs(profile, path);
}

ProfilePrefs::ProfilePrefs(QWebEngineProfile* profile, const QString& path)
    : QObject(profile), path_(path) {
  if (path_.isEmpty())
    return;
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
    return;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
  if (document.isObject())
    values_ = document.object();
}

QJsonValue ProfilePrefs::Get(const QString& key) const {
  return values_.value(key);
}

void ProfilePrefs::Set(const QString& key, const QJsonValue& value) {
  if (value.isUndefined())
    values_.remove(key);
  else
    values_.insert(key, value);
  Write();
}

void ProfilePrefs::Write() const {
  if (path_.isEmpty())
    return;
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly))
    return;
  // Narrowed before the values go in, not after.
  file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  file.write(QJsonDocument(values_).toJson(QJsonDocument::Compact));
  // Until this renames the temporary file over the old one, the old one stays as it was.
  file.commit();
}

}  // namespace cef_engine
