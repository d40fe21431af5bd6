// The files behind a download that is already arriving while the user
// picks its place: a private folder for the part-file, and the move of the
// finished file to the place chosen. QtCore only.

#ifndef ENGINE_QT_CORE_DOWNLOAD_FILES_H_
#define ENGINE_QT_CORE_DOWNLOAD_FILES_H_

#include <QSet>
#include <QString>

namespace cef_engine {

// The folder a download's Save As dialog opens in: the desktop's download
// folder (xdg-user-dirs' XDG_DOWNLOAD_DIR, else ~/Downloads) when it is an
// existing folder, else the home folder. Always an absolute path; never
// the working folder, whatever the environment says.
QString DefaultDownloadFolder();

// The full path a Save As dialog proposes for `path`, which is absolute or
// relative to DefaultDownloadFolder(): that path when its folder exists,
// else its file name in DefaultDownloadFolder(); the folder itself for "".
// (A file dialog given a folder that does not exist opens in the working
// folder with the whole path as the name.)
QString ProposedDownloadPath(const QString& path);

// Creates `base` (mode 0700) if missing and a new folder inside it that
// only this user can open. Returns its path, or "" (with `error` set) when
// either cannot be made.
QString MakePartFolder(const QString& base, QString* error);

// Holds `path` (absolute) in `held`, the places the downloads of one
// profile hold, from the moment its place is chosen until its file is
// there (ReleaseTarget), so that two downloads never get one place and the
// later one destroys the earlier. Returns the path held: `path` itself
// when no other download holds it; otherwise, as Chromium names a second
// download, the first "name (1).ext", "name (2).ext", ... that no download
// holds and no file has.
QString ReserveTarget(QSet<QString>* held, const QString& path);
void ReleaseTarget(QSet<QString>* held, const QString& path);

// Moves the file `from` to `to`. With `replace`, an existing file at `to`
// is replaced (the user confirmed it); without, the first free name of the
// form "name (1).ext", "name (2).ext", ... is taken instead. The file
// appears at its place complete or not at all: on one filesystem it is
// renamed; across filesystems it is copied under a hidden name beside the
// target first. Returns the path the file now has, or "" with `error` set;
// on failure `from` is left where it was.
QString MoveIntoPlace(const QString& from,
                      const QString& to,
                      bool replace,
                      QString* error);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_DOWNLOAD_FILES_H_
