// Part-file folders and the final move of a download (download_files.h).

#include "engine/qt/core/download_files.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace cef_engine {

namespace {

QString ErrnoText(int code) {
  return QString::fromLocal8Bit(strerror(code));
}

// "name (n).ext" for `path`, n >= 1; n == 0 gives `path` itself.
QString Numbered(const QString& path, int n) {
  if (n == 0)
    return path;
  const QFileInfo info(path);
  const QString name = info.fileName();
  // The extension is what follows the last dot, not counting a leading one.
  int dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0)
    dot = name.size();
  return info.dir().filePath(name.left(dot) + QStringLiteral(" (%1)").arg(n) +
                             name.mid(dot));
}

// Puts `from` at `to`: replacing it, or only if `to` is free. Same
// filesystem only. errno tells why not.
bool PlaceOnSameFilesystem(const QByteArray& from,
                           const QByteArray& to,
                           bool replace) {
  if (replace)
    return ::rename(from.constData(), to.constData()) == 0;
  // A hard link never replaces; the source name goes once it is made.
  if (::link(from.constData(), to.constData()) != 0)
    return false;
  ::unlink(from.constData());
  return true;
}

// Copies `from` to a new hidden file in `folder`. Returns its path, or "".
QString CopyBeside(const QString& from, const QString& folder, QString* error) {
  QByteArray pattern = QFile::encodeName(
      QDir(folder).filePath(QStringLiteral(".saving-XXXXXX")));
  const int out = ::mkstemp(pattern.data());
  if (out < 0) {
    *error = ErrnoText(errno);
    return QString();
  }
  struct stat info;
  if (::stat(QFile::encodeName(from).constData(), &info) == 0)
    ::fchmod(out, info.st_mode & 0777);  // As the engine made the original.
  const QString copy = QFile::decodeName(pattern);
  QFile source(from);
  QFile target;
  bool ok =
      source.open(QIODevice::ReadOnly) &&
      target.open(out, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
  while (ok) {
    const QByteArray chunk = source.read(1 << 20);
    if (chunk.isEmpty()) {
      ok = source.error() == QFileDevice::NoError;
      break;
    }
    ok = target.write(chunk) == chunk.size();
  }
  ok = ok && target.flush();
  if (!ok)
    *error = target.error() != QFileDevice::NoError ? target.errorString()
                                                    : source.errorString();
  if (target.isOpen())
    target.close();
  else
    ::close(out);
  if (!ok) {
    QFile::remove(copy);
    return QString();
  }
  return copy;
}

bool IsUsableFolder(const QString& path) {
  const QFileInfo info(path);
  return !path.isEmpty() && info.isAbsolute() && info.isDir();
}

}  // namespace

QString DefaultDownloadFolder() {
  const QString downloads =
      QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  if (IsUsableFolder(downloads))
    return QDir::cleanPath(downloads);
  const QString home = QDir::homePath();
  if (IsUsableFolder(home))
    return QDir::cleanPath(home);
  return QDir::rootPath();
}

QString ProposedDownloadPath(const QString& path) {
  const QString folder = DefaultDownloadFolder();
  if (path.isEmpty())
    return folder;
  const QString full =
      QFileInfo(path).isAbsolute() ? path : QDir(folder).filePath(path);
  const QFileInfo info(full);
  if (IsUsableFolder(info.absolutePath()))
    return QDir::cleanPath(full);
  return QDir(folder).filePath(info.fileName());
}

QString ReserveTarget(QSet<QString>* held, const QString& path) {
  QString candidate = path;
  // As Chromium names a second download: the first name neither held by
  // another download nor on disk. (Past the bound the move itself still
  // numbers around what is on disk.)
  for (int n = 1; n < 10000 && held->contains(candidate); ++n) {
    candidate = Numbered(path, n);
    while (QFileInfo::exists(candidate) && n < 10000)
      candidate = Numbered(path, ++n);
  }
  held->insert(candidate);
  return candidate;
}

void ReleaseTarget(QSet<QString>* held, const QString& path) {
  held->remove(path);
}

QString MakePartFolder(const QString& base, QString* error) {
  const QByteArray encoded = QFile::encodeName(base);
  if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST) {
    *error = ErrnoText(errno);
    return QString();
  }
  QByteArray pattern =
      QFile::encodeName(QDir(base).filePath(QStringLiteral("XXXXXX")));
  if (!::mkdtemp(pattern.data())) {  // Mode 0700.
    *error = ErrnoText(errno);
    return QString();
  }
  return QFile::decodeName(pattern);
}

QString MoveIntoPlace(const QString& from,
                      const QString& to,
                      bool replace,
                      QString* error) {
  QString current = from;
  bool staged = false;  // `current` is a copy beside the target.
  for (int n = 0; n < 1000; ++n) {
    const QString candidate = replace ? to : Numbered(to, n);
    const QByteArray target = QFile::encodeName(candidate);
    const QByteArray source = QFile::encodeName(current);
    bool placed = PlaceOnSameFilesystem(source, target, replace);
    int code = errno;
    if (!placed && !replace &&
        (code == EPERM || code == EOPNOTSUPP || code == EMLINK) &&
        ::access(target.constData(), F_OK) != 0) {
      // A filesystem without hard links: rename to the name still free.
      placed = ::rename(source.constData(), target.constData()) == 0;
      code = errno;
    }
    if (placed) {
      if (staged)
        QFile::remove(from);
      return candidate;
    }
    if (code == EEXIST && !replace)
      continue;
    if (code == EXDEV && !staged) {
      current = CopyBeside(from, QFileInfo(to).absolutePath(), error);
      if (current.isEmpty())
        return QString();
      staged = true;
      --n;  // The same name again, with the copy.
      continue;
    }
    *error = ErrnoText(code);
    break;
  }
  if (error->isEmpty())
    *error = ErrnoText(EEXIST);
  if (staged)
    QFile::remove(current);
  return QString();
}

}  // namespace cef_engine
