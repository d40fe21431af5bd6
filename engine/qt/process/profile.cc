// Owns the choice between an in-memory and an on-disk profile, the lock on
// the on-disk one's folder, and the profile-wide network settings (user
// agent, Accept-Language, cookie persistence).

#include "engine/qt/process/profile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QLocale>
#include <QString>
#include <QWebEngineProfile>

#include "engine/common/startup_options.h"

namespace cef_engine {

namespace {

// In the cache folder; held with flock() by the process using the folder.
// The kernel drops the lock when the process ends, however it ends, so a
// crash never leaves the folder claimed.
constexpr char kLockFileName[] = "reelhaven.lock";

// The storage name of an on-disk profile. Qt needs one; its own default
// folders are replaced by the cache path below.
constexpr char kStorageName[] = "Default";

}  // namespace

bool ClaimCacheFolder(StartupOptions* options, std::string* error) {
  if (options->cache_path.empty())
    return true;
  const std::string& path = options->cache_path;
  const QString folder = QString::fromStdString(path);
  const bool existed = QDir(folder).exists();
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr,
                 "reelhaven: cannot create the cache folder \"%s\"; keeping "
                 "this session's data in memory only\n",
                 path.c_str());
    options->cache_path.clear();
    return true;
  }
  // Sign-ins live here: a folder made for them is the user's alone, as
  // Chromium makes its profile folders. One that existed keeps its mode.
  if (!existed)
    chmod(path.c_str(), 0700);
  const std::string lock_path = path + "/" + kLockFileName;
  // Close-on-exec: helper processes never hold the lock.
  const int fd = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    std::fprintf(stderr,
                 "reelhaven: cannot write in the cache folder \"%s\" (%s); "
                 "keeping this session's data in memory only\n",
                 path.c_str(), std::strerror(errno));
    options->cache_path.clear();
    return true;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int lock_errno = errno;
    close(fd);
    if (lock_errno == EWOULDBLOCK) {
      *error = "the cache folder \"" + path +
               "\" is in use by another running Reelhaven";
      return false;
    }
    std::fprintf(stderr,
                 "reelhaven: cannot lock the cache folder \"%s\" (%s); "
                 "keeping this session's data in memory only\n",
                 path.c_str(), std::strerror(lock_errno));
    options->cache_path.clear();
    return true;
  }
  // Deliberately never closed: the lock lasts as long as the process.
  return true;
}

QWebEngineProfile* CreateProfile(const StartupOptions& options) {
  QWebEngineProfile* profile = nullptr;
  if (options.cache_path.empty()) {
    // No storage name: off the record, nothing written to disk.
    profile = new QWebEngineProfile();
  } else {
    // Every path must be set before the first page uses the profile.
    const QString path = QString::fromStdString(options.cache_path);
    profile = new QWebEngineProfile(QString::fromLatin1(kStorageName));
    profile->setPersistentStoragePath(path);
    profile->setCachePath(path);
    profile->setHttpCacheType(QWebEngineProfile::DiskHttpCache);
    profile->setPersistentCookiesPolicy(
        options.persist_session_cookies
            ? QWebEngineProfile::ForcePersistentCookies
            : QWebEngineProfile::AllowPersistentCookies);
  }

  if (!options.user_agent.empty())
    profile->setHttpUserAgent(QString::fromStdString(options.user_agent));

  // Chromium sends Accept-Language from its language list, which defaults
  // to the UI locale; Qt sends none unless told.
  // The locale is the one Qt hands Chromium when none is given: the
  // environment's, as a BCP 47 tag ("C" counts as American English, as in
  // Chromium).
  std::string languages = options.accept_language_list;
  if (languages.empty()) {
    std::string locale = options.locale;
    if (locale.empty() && QLocale().language() != QLocale::C)
      locale = QLocale().bcp47Name().toStdString();
    languages = DefaultLanguageList(locale);
  }
  profile->setHttpAcceptLanguage(
      QString::fromStdString(AcceptLanguageHeader(languages)));
  return profile;
}

}  // namespace cef_engine
