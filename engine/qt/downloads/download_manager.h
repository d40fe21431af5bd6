// The profile's downloads, as Chromium's DownloadManager: it owns and
// lists a download item (download_item_qt.h) for every download request of
// the profile's pages that its gate lets through, and keeps the places and
// folders downloads share.

#ifndef ENGINE_QT_DOWNLOADS_DOWNLOAD_MANAGER_H_
#define ENGINE_QT_DOWNLOADS_DOWNLOAD_MANAGER_H_

#include <functional>
#include <memory>

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

class CefBrowserImpl;
class QTemporaryDir;
class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace cef_engine {

class DownloadGate;
class DownloadItemQt;
class ProfileQt;

// One per profile, a child of Qt's profile (made in CefInitialize's
// profile stage, held by ProfileQt). UI thread only.
//
// A download's walk, one way: Qt's request, here: the gate's verdict
// (refused: cancelled before anything shows), the item accepted into its
// part-file; then in the item: the gate's answer, the client's
// OnBeforeDownload, its Continue, the Save As dialog, the file arriving,
// and the file in place or the download cancelled.
class DownloadManager : public QObject {
  Q_OBJECT

 public:
  // Hears the download requests of `profile`'s pages from now on.
  explicit DownloadManager(ProfileQt* profile);
  ~DownloadManager() override;

  // The gate every request is put to first (download_gate.h); not owned,
  // and must outlive this (a child of it does). Without one, every
  // request goes to the client.
  void set_gate(DownloadGate* gate) { gate_ = gate; }

  // The downloads under way, oldest first; each is owned by this until it
  // is in place or cancelled.
  QList<DownloadItemQt*> items() const;

  // Tells `watcher`, once control is back in the loop, each time a
  // download `browser`'s page started is decided (its place chosen, or
  // refused or cancelled), until `watcher` goes. One watcher per browser.
  void WatchDecisions(CefBrowserImpl* browser,
                      QObject* watcher,
                      std::function<void()> decided);

 private:
  struct Watch {
    QPointer<QObject> watcher;
    std::function<void()> decided;
  };

  // Qt cancels and deletes a request left undecided when this returns, so
  // a request the gate does not refuse is accepted at once into a private
  // part-file (download_item_qt.h) and decided later.
  void OnDownloadRequested(QWebEngineDownloadRequest* request);
  // Tells `browser`'s watcher, if any, that a download of it is decided.
  void TellWatcher(CefBrowserImpl* browser);

  // The folder in which the profile's part-files live: the profile's own
  // folder on disk (swept of what an earlier run left there, once), or a
  // private temporary folder for the in-memory profile, removed with this.
  // "" when none could be made.
  QString PartFilesFolder();

  QWebEngineProfile* const profile_;  // Owns this.
  DownloadGate* gate_ = nullptr;      // Not owned (set_gate).
  QHash<const CefBrowserImpl*, Watch> watches_;
  std::unique_ptr<QTemporaryDir> in_memory_folder_;
  bool swept_ = false;
  // The places the profile's downloads hold (ReserveTarget,
  // download_files.h).
  std::shared_ptr<QSet<QString>> held_targets_ =
      std::make_shared<QSet<QString>>();
  // Every private folder this run made for part-files: removed again once
  // the engine has stopped (ProfileQt::AtEnd), as Chromium may make a
  // cancelled download's folder anew after its item removed it.
  std::shared_ptr<QStringList> made_folders_ = std::make_shared<QStringList>();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_DOWNLOAD_MANAGER_H_
