// What the profile remembers for the client itself, beside Chromium's own
// storage: a small JSON file ("Preferences", as Chromium names its own) in
// the profile's folder, or nothing on disk for a profile kept in memory.

#ifndef ENGINE_QT_PROCESS_PROFILE_PREFS_H_
#define ENGINE_QT_PROCESS_PROFILE_PREFS_H_

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

class QWebEngineProfile;

namespace cef_engine {

// One per profile, a child of it (made on first use, deleted with it); UI
// thread only. Values are read once, at first use; every change is written
// at once, whole, through a file replaced in one step, so that an end of
// the process at any moment leaves the previous or the new file. A file
// that cannot be read or parsed counts as empty; one that cannot be
// written keeps the values for this run.
class ProfilePrefs : public QObject {
  Q_OBJECT

 public:
  // The preferences of `profile`; null without one.
  static ProfilePrefs* Of(QWebEngineProfile* profile);

  // The value at `key` (a top-level name), undefined when there is none.
  QJsonValue Get(const QString& key) const;
  // Sets (or, with an undefined value, removes) `key` and writes the file.
  void Set(const QString& key, const QJsonValue& value);

 private:
  // `path` empty: nothing is read or written.
  ProfilePrefs(QWebEngineProfile* profile, const QString& path);

  void Write() const;

  const QString path_;
  QJsonObject values_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_PROFILE_PREFS_H_
