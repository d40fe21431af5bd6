/*
 * Checks the file side of downloads on real temporary folders: making a private folder for the
 * partial file, moving the finished file to its target, keeping parallel downloads off each
 * other's names, and proposing a path for the dialog. The functions report failure by an empty
 * string and an error text, so the tests look at both and then at what is left on disk. The last
 * test also changes HOME and XDG_CONFIG_HOME and puts them back.
 */
#include "engine/qt/core/download_files.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cef_engine {
namespace {

// Replaces what the file held before. A failed ASSERT leaves only this helper, and the calling
// test runs on.
void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

// The marker keeps a file that can't be opened apart from an empty one.
QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

TEST(DownloadFilesTest, PartFolderIsPrivateAndNew) {
  QTemporaryDir root;
  const QString base = root.filePath("parts");
  QString error;
  // The base folder doesn't exist yet, so the first call has to make it as well; the second finds
  // it there and must still return a new folder.
  const QString first = MakePartFolder(base, &error);
  const QString second = MakePartFolder(base, &error);
  ASSERT_FALSE(first.isEmpty()) << error.toStdString();
  EXPECT_NE(first, second);
  for (const QString& folder : {base, first}) {
    struct stat info;
    ASSERT_EQ(0, ::stat(QFile::encodeName(folder).constData(), &info));
    // Only the owner may enter, and that goes for the base folder as well as the one inside it.
    EXPECT_EQ(0700u, info.st_mode & 0777) << folder.toStdString();
  }
  // One missing level is made, but not two: "missing" itself is not there.
  EXPECT_TRUE(MakePartFolder(root.filePath("missing/parts"), &error).isEmpty());
  EXPECT_FALSE(error.isEmpty());
}

TEST(DownloadFilesTest, MovesWithoutOverwritingUnlessAsked) {
  struct Case {
    const char* name;
    QStringList existing;  // Already in the target folder.
    bool replace;
    const char* saved_as;
  };
  // The number goes before the extension, so "report.csv" becomes "report (1).csv". The dot that
  // starts ".profile" does not begin an extension, so the number goes at the end.
  const Case cases[] = {
      {"report.csv", {}, false, "report.csv"},
      {"report.csv", {"report.csv"}, false, "report (1).csv"},
      {"report.csv", {"report.csv", "report (1).csv"}, false, "report (2).csv"},
      {"README", {"README"}, false, "README (1)"},
      {".profile", {".profile"}, false, ".profile (1)"},
      {"report.csv", {"report.csv"}, true, "report.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir part_folder;
    QTemporaryDir target_folder;
    const QString part = part_folder.filePath("download");
    Write(part, "new content");
    for (const QString& name : c.existing)
      Write(target_folder.filePath(name), "old");
    QString error;
    const QString saved =
        MoveIntoPlace(part, target_folder.filePath(c.name), c.replace, &error);
    EXPECT_EQ(target_folder.filePath(c.saved_as), saved) << error.toStdString();
    EXPECT_EQ("new content", Read(saved));
    EXPECT_FALSE(QFile::exists(part));
    for (const QString& name : c.existing) {
      // When replacing, the old file of that name is meant to be gone; the others must be
      // untouched.
      if (name != c.saved_as) {
        EXPECT_EQ("old", Read(target_folder.filePath(name)));
      }
    }
    // One file more than before, or the same number when one was replaced. Hidden files are listed
    // so that ".profile" counts and a leftover hidden copy would show.
    EXPECT_EQ(c.existing.size() + (c.replace ? 0 : 1),
              QDir(target_folder.path())
                  .entryList(QDir::Files | QDir::Hidden)
                  .size());
  }
}

TEST(DownloadFilesTest, FailureLeavesThePartFile) {
  QTemporaryDir part_folder;
  const QString part = part_folder.filePath("download");
  Write(part, "content");
  QString error;
  EXPECT_TRUE(MoveIntoPlace(part, part_folder.filePath("no/such/folder/x"),
                            false, &error)
                  .isEmpty());
  EXPECT_FALSE(error.isEmpty());
  // The partial file is the only copy of the data, so a failed move must not lose it.
  EXPECT_EQ("content", Read(part));
}

// A rename cannot cross filesystems, so the content has to be copied and the partial file removed
// afterwards.
TEST(DownloadFilesTest, MovesAcrossFilesystems) {
  // /dev/shm is a filesystem of its own on Linux; skip where it is not.
  QTemporaryDir part_folder(QStringLiteral("/dev/shm/download-files-XXXXXX"));
  QTemporaryDir target_folder;
  struct stat a, b;
  // The order matters: both stat calls must succeed before their device numbers are compared.
  if (!part_folder.isValid() ||
      ::stat(QFile::encodeName(part_folder.path()).constData(), &a) != 0 ||
      ::stat(QFile::encodeName(target_folder.path()).constData(), &b) != 0 ||
      a.st_dev == b.st_dev) {
    GTEST_SKIP() << "no second filesystem";
  }
  const QString part = part_folder.filePath("download");
  Write(part, QByteArray(3 << 20, 'x'));
  Write(target_folder.filePath("big.bin"), "old");
  for (bool replace : {false, true}) {
    SCOPED_TRACE(replace);
    // Each successful move takes the partial file away, so every round needs a new one.
    Write(part, QByteArray(3 << 20, 'x'));
    QString error;
    const QString saved =
        MoveIntoPlace(part, target_folder.filePath("big.bin"), replace, &error);
    EXPECT_EQ(target_folder.filePath(replace ? "big.bin" : "big (1).bin"),
              saved)
        << error.toStdString();
    EXPECT_EQ(QByteArray(3 << 20, 'x'), Read(saved));
    EXPECT_FALSE(QFile::exists(part));
  }
  // No hidden copy left beside them.
  EXPECT_EQ(QStringList({"big (1).bin", "big.bin"}),
            QDir(target_folder.path())
                .entryList(QDir::Files | QDir::Hidden, QDir::Name));
}

}  // namespace
}  // namespace cef_engine

// A place held by one download is not given to another: the second gets
// the next name neither held nor on disk, and the place is free again once
// released.
namespace cef_engine {
namespace {

TEST(DownloadFilesTest, HeldPlacesAreNotSharedUntilReleased) {
  QTemporaryDir folder;
  // Shared by the calls below; ReserveTarget adds the place it returns.
  QSet<QString> held;
  const QString report = folder.filePath(QStringLiteral("report.txt"));
  const QString second = folder.filePath(QStringLiteral("report (1).txt"));
  const QString third = folder.filePath(QStringLiteral("report (3).txt"));
  EXPECT_EQ(ReserveTarget(&held, report), report);
  EXPECT_EQ(ReserveTarget(&held, report), second);
  QFile on_disk(folder.filePath(QStringLiteral("report (2).txt")));
  ASSERT_TRUE(on_disk.open(QIODevice::WriteOnly));
  on_disk.close();
  // "report (1).txt" is held and "report (2).txt" is on disk, so the search goes on to 3.
  EXPECT_EQ(ReserveTarget(&held, report), third);
  // Frees the one name, while "report (1).txt" stays held.
  ReleaseTarget(&held, report);
  EXPECT_EQ(ReserveTarget(&held, report), report);
  // Another profile's downloads hold places of their own.
  QSet<QString> other;
  EXPECT_EQ(ReserveTarget(&other, report), report);
}

}  // namespace
}  // namespace cef_engine

// The Save As dialog's proposal: always absolute, always in a folder that
// exists; the desktop's download folder, else the home folder.
namespace cef_engine {
namespace {

TEST(DownloadFilesTest, ProposedPathIsAbsoluteInAnExistingFolder) {
  struct Case {
    const char* name;
    QStringList folders;    // Made in the home folder first.
    const char* user_dirs;  // user-dirs.dirs; "" for none.
    QString path;           // Given; "<home>" stands for the home folder.
    QString proposed;
  };
  // The folder named in user-dirs.dirs wins over "Downloads", but only if it exists; otherwise the
  // home folder is used. An absolute path in a missing folder keeps just its file name:
  // "<home>/Gone/a.bin" becomes "<home>/a.bin". With no name given, the folder itself is proposed.
  const Case cases[] = {
      {"downloads-folder",
       {"Downloads"},
       "",
       "report.csv",
       "<home>/Downloads/report.csv"},
      {"no-downloads-folder", {}, "", "report.csv", "<home>/report.csv"},
      {"xdg-download-dir",
       {"Downloads", "Incoming"},
       "XDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n",
       "report.csv",
       "<home>/Incoming/report.csv"},
      {"xdg-download-dir-missing",
       {},
       "XDG_DOWNLOAD_DIR=\"$HOME/Gone\"\n",
       "report.csv",
       "<home>/report.csv"},
      {"absolute-in-existing-folder",
       {"Elsewhere"},
       "",
       "<home>/Elsewhere/a.bin",
       "<home>/Elsewhere/a.bin"},
      {"absolute-in-missing-folder",
       {},
       "",
       "<home>/Gone/a.bin",
       "<home>/a.bin"},
      {"nothing-given", {"Downloads"}, "", "", "<home>/Downloads"},
  };
  const QByteArray old_home = qgetenv("HOME");
  // qgetenv gives an empty value for an unset variable too, so whether it was set is recorded
  // apart, to unset it again at the end.
  const bool had_config = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
  const QByteArray old_config = qgetenv("XDG_CONFIG_HOME");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new home for each case, so folders made for one row can't satisfy the next.
    QTemporaryDir root;
    const QString home = root.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home + QStringLiteral("/.config")));
    for (const QString& folder : c.folders)
      ASSERT_TRUE(QDir(home).mkdir(folder));
    if (*c.user_dirs)
      Write(home + QStringLiteral("/.config/user-dirs.dirs"), c.user_dirs);
    // Both variables must be in place before ProposedDownloadPath runs, so that it sees this home
    // and not the real user's folders and configuration.
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    QString path = c.path;
    QString expected = c.proposed;
    // The temporary home is known only now, so the placeholder is filled in on both sides.
    path.replace(QStringLiteral("<home>"), home);
    expected.replace(QStringLiteral("<home>"), home);
    EXPECT_EQ(expected.toStdString(), ProposedDownloadPath(path).toStdString());
  }
  qputenv("HOME", old_home);
  if (had_config)
    qputenv("XDG_CONFIG_HOME", old_config);
  else
    qunsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace cef_engine
