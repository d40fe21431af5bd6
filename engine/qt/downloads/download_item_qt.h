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
// in-memory profile. The user's choice comes later; the finished file is
// then moved there. Until the choice nothing appears in the user's
// folders; a refusal of the gate, a cancelled dialog, a window closed with
// its dialog up, a callback dropped without Continue, a failed download,
// or the end of the run cancel the download and remove its part-file.
//
// Its walk goes one way, through the states in order (any of them may end
// it, in kDone):
//   kGated     accepted, and waits for the gate's answer (download_gate.h:
//              at once, or the user's answer to its question), which
//              lets it on or cancels it;
//   kToClient  the client has heard of it (OnBeforeDownload) and its
//              Continue is awaited;
//   kSaveAs    the Save As dialog is up (save_as_dialog.h);
//   kArriving  its place is chosen (and held), the file still arriving;
//   kDone      in place, failed or cancelled; the item goes.
// Enter() is the one place the state changes.
//
// A child of the profile's DownloadManager, which lists it until it has
// gone. UI thread only.
class DownloadItemQt : public QObject {
  Q_OBJECT

 public:
  enum class State { kGated, kToClient, kSaveAs, kArriving, kDone };

  // Where the profile's downloads go (DownloadManager).
  struct Places {
    QString part_files;  // The folder of the part-files; "" for none.
    // The places the profile's downloads hold (ReserveTarget); shared, as
    // an item may go after the manager at the end of the run.
    std::shared_ptr<QSet<QString>> held;
  };

  // Accepts `request` into a new part-file in `places`' folder, as a child
  // of `owner`, in kGated. Returns null (and cancels the request) if no
  // private folder could be made; else `*part_folder` is the folder.
  // `window` is the browser's top-level window, which the dialog belongs
  // to; `asker` the origin the Save As dialog names as the one that asked
  // ("" for nobody known).
  static DownloadItemQt* Start(QObject* owner,
                               const Places& places,
                               QWebEngineDownloadRequest* request,
                               CefRefPtr<CefBrowserImpl> browser,
                               QWidget* window,
                               const QString& asker,
                               QString* part_folder);
  ~DownloadItemQt() override;

  State state() const { return state_; }

  // The gate's answer for a kGated item (at once, or once the user has
  // answered its question): on to the client, or cancelled.
  void GateAnswered(bool allowed);
  // CefBeforeDownloadCallback::Continue, for a kToClient item: `path` is a
  // full path or one relative to the desktop's download folder
  // (ProposedDownloadPath).
  void Continue(const QString& path, bool show_dialog);
  // The user (or the application) gave up on the download.
  void Cancel();

 signals:
  // The download is decided: its place chosen, or cancelled (a popup
  // opened only for it may close now). Once.
  void decided();

 private:
  DownloadItemQt(QObject* owner,
                 const Places& places,
                 QWebEngineDownloadRequest* request,
                 CefRefPtr<CefBrowserImpl> browser,
                 QWidget* window,
                 const QString& part_folder,
                 const QString& asker);

  // Moves on to `next`, which lies ahead of the current state, and does
  // what that state begins with.
  void Enter(State next);

  void TellClient();
  void ShowDialog(const QString& proposed);
  void Choose(const QString& path, bool replace);
  // The request's progress once the place is chosen.
  void OnStateChanged();
  void MoveIntoPlace();
  // Lets go of what the item holds: the dialog, the held place, the
  // part-file's folder.
  void LetGo();

  State state_ = State::kGated;
  const Places places_;
  QPointer<QWebEngineDownloadRequest> request_;  // Qt's, the profile's.
  CefRefPtr<CefBrowserImpl> browser_;
  QPointer<QWidget> window_;       // Weak: the browser's top-level window.
  QPointer<SaveAsDialog> dialog_;  // Owned by `window_`; while it is up.
  const QString part_folder_;      // Removed with everything in it.
  const QString asker_;            // Named in the Save As caption.
  QString target_;                 // Chosen and held from kArriving on.
  bool replace_ = false;           // The user agreed to replace `target_`.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_DOWNLOAD_ITEM_QT_H_
