// One download, as Chromium's DownloadItem: from the moment Qt asks until
// the file is at the place the user chose, or gone.

#ifndef ENGINE_QT_DOWNLOADS_DOWNLOAD_ITEM_QT_H_
#define ENGINE_QT_DOWNLOADS_DOWNLOAD_ITEM_QT_H_

#include <memory>

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include "engine/qt/browser/browser_impl.h"
#include "include/internal/cef_ptr.h"

class QWebEngineDownloadRequest;
class QWidget;

namespace cef_engine {

class SaveAsDialog;

// Qt 6.4 wants a download decided before its request signal returns, and
// asking the user there would hold one of Chromium's own tasks (and with it
// every window) until the answer. So, as Chromium itself does, the
// download is accepted at once into a part-file in a private folder: the
// profile's own folder on disk, or a private temporary folder for the
// in-memory profile. The user's choice comes later (Continue, with or
// without the Save As dialog, save_as_dialog.h); the finished file is then
// moved there. Until the choice nothing appears in the user's folders;
// a cancelled dialog, a window closed with its dialog up, a callback
// dropped without Continue, a failed download, or the end of the run
// cancel the download and remove its part-file.
//
// A child of its request, which Qt deletes with the profile. UI thread
// only.
class DownloadItemQt : public QObject {
  Q_OBJECT

 public:
  // Where the profile's downloads go (DownloadManager).
  struct Places {
    QString part_files;  // The folder of the part-files; "" for none.
    // The places the profile's downloads hold (ReserveTarget); shared, as
    // an item may outlive the manager at the end of the run.
    std::shared_ptr<QSet<QString>> held;
  };

  // Accepts `request` into a new part-file in `places`' folder. Returns
  // null (and cancels the request) if no private folder could be made.
  // `window` is the browser's top-level window, which the dialog belongs
  // to; `asker` the origin the Save As dialog names as the one that asked
  // ("" for nobody known).
  static DownloadItemQt* Start(const Places& places,
                               QWebEngineDownloadRequest* request,
                               CefRefPtr<CefBrowserImpl> browser,
                               QWidget* window,
                               const QString& asker);
  ~DownloadItemQt() override;

  // CefBeforeDownloadCallback::Continue: `path` is a full path or one
  // relative to the desktop's download folder (ProposedDownloadPath). Only
  // the first call counts.
  void Continue(const QString& path, bool show_dialog);
  // Until Release, a Continue waits (the user is asked first whether the
  // page may download more files: DownloadGate::Ask). The file goes on
  // arriving in its part-file meanwhile.
  void Hold();
  // Lets a held Continue through, or cancels the download.
  void Release(bool allowed);
  // The user (or the application) gave up on the download.
  void Cancel();

 signals:
  // The download `browser`'s page started is decided: saved somewhere, or
  // cancelled (a popup opened only for it may close now). Once.
  void decided(CefBrowserImpl* browser);

 private:
  DownloadItemQt(const Places& places,
                 QWebEngineDownloadRequest* request,
                 CefRefPtr<CefBrowserImpl> browser,
                 QWidget* window,
                 const QString& part_folder,
                 const QString& asker);

  // Continue, once no longer held.
  void Proceed();

  void ShowDialog(const QString& proposed);
  void Choose(const QString& path, bool replace);
  void OnStateChanged();
  void MoveIntoPlace();
  // Tells the manager the download is decided, once (decided()).
  void Decided();
  void Finish();

  const Places places_;
  QPointer<QWebEngineDownloadRequest> request_;  // Owns this.
  CefRefPtr<CefBrowserImpl> browser_;
  QPointer<QWidget> window_;       // Weak: the browser's top-level window.
  QPointer<SaveAsDialog> dialog_;  // Owned by `window_`; while it is up.
  const QString part_folder_;      // Removed with everything in it.
  const QString asker_;            // Named in the Save As caption.
  QString target_;                 // Chosen; empty until then.
  bool replace_ = false;           // The user agreed to replace `target_`.
  bool reserved_ = false;          // `target_` is held (ReserveTarget).
  bool continued_ = false;
  bool held_ = false;      // Hold() until Release().
  QString continue_path_;  // The Continue that waits while held.
  bool continue_dialog_ = false;
  bool decided_ = false;
  bool done_ = false;  // Placed, failed or cancelled: nothing more to do.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_DOWNLOAD_ITEM_QT_H_
