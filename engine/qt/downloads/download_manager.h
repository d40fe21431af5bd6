// The profile's downloads, as Chromium's DownloadManager: every download
// request of the profile's pages goes to its browser's download handler
// (CefDownloadHandler) as a download item (download_item_qt.h), and the
// places and folders downloads share are kept here.

#ifndef ENGINE_QT_DOWNLOADS_DOWNLOAD_MANAGER_H_
#define ENGINE_QT_DOWNLOADS_DOWNLOAD_MANAGER_H_

#include <memory>

#include <QObject>
#include <QSet>
#include <QString>

class CefBrowserImpl;
class QTemporaryDir;
class QWebEngineDownloadRequest;
class QWebEngineProfile;

namespace cef_engine {

class DownloadGate;

// One per profile, a child of Qt's profile (made in CefInitialize's
// profile stage, held by ProfileQt). UI thread only.
class DownloadManager : public QObject {
  Q_OBJECT

 public:
  // Hears `profile`'s download requests from now on.
  explicit DownloadManager(QWebEngineProfile* profile);
  ~DownloadManager() override;

  // The gate every request is put to first (download_gate.h); not owned,
  // and must outlive this (a child of it does). Without one, every
  // request goes to the client.
  void set_gate(DownloadGate* gate) { gate_ = gate; }

 signals:
  // The download that `browser`'s page started is decided, saved
  // somewhere or cancelled; `browser` may be null or closed.
  void decided(CefBrowserImpl* browser);

 private:
  // Qt cancels and deletes a request left undecided when this returns, so
  // the request is accepted at once into a private part-file
  // (download_item_qt.h) and the browser's download handler decides where
  // it goes, now or later.
  void OnDownloadRequested(QWebEngineDownloadRequest* request);
  // Emits decided() once control is back in the loop: the popup's close
  // may take the window of the dialog that decided with it.
  void Decided(CefBrowserImpl* browser);

  // The folder in which the profile's part-files live: the profile's own
  // folder on disk (swept of what an earlier run left there, once), or a
  // private temporary folder for the in-memory profile, removed with this.
  // "" when none could be made.
  QString PartFilesFolder();

  QWebEngineProfile* const profile_;  // Owns this.
  DownloadGate* gate_ = nullptr;      // Not owned (set_gate).
  std::unique_ptr<QTemporaryDir> in_memory_folder_;
  bool swept_ = false;
  // The places the profile's downloads hold (ReserveTarget,
  // download_files.h).
  std::shared_ptr<QSet<QString>> held_targets_ =
      std::make_shared<QSet<QString>>();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_DOWNLOAD_MANAGER_H_
