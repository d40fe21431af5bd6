// A download accepted at once and placed where the user chooses later
// (download_job_qt.h).

#include "engine/qt/handlers/download_job_qt.h"

#include <cstdio>
#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>

#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/core/download_files.h"
#include "engine/qt/handlers/download_popup_closer.h"

namespace cef_engine {

namespace {

// The name of the part-file inside its private folder. Chromium may add
// files of its own beside it while writing; the folder goes as a whole.
constexpr char kPartFileName[] = "download";

// Removed when the process ends; each job removes its own folder earlier.
std::unique_ptr<QTemporaryDir>& InMemoryProfileFolder() {
  static std::unique_ptr<QTemporaryDir> folder;
  return folder;
}

void Report(QWidget* window, const QString& text) {
  if (!window) {
    std::fprintf(stderr, "reelhaven: %s\n", text.toLocal8Bit().constData());
    return;
  }
  auto* box = new QMessageBox(QMessageBox::Warning, QObject::tr("Download"),
                              text, QMessageBox::Ok, window);
  box->setTextFormat(Qt::PlainText);
  MakeNonModal(box, BoxLife::kDeletedOnClose);
  box->show();
}

}  // namespace

QString PartFilesFolder(QWebEngineProfile* profile) {
  if (profile && !profile->isOffTheRecord() &&
      !profile->persistentStoragePath().isEmpty()) {
    const QString folder = QDir(profile->persistentStoragePath())
                               .filePath(QStringLiteral("Partial downloads"));
    // Whatever a run that ended without cleaning up left there: the
    // profile's folder is this process's alone (its lock).
    static bool swept = false;
    if (!swept) {
      swept = true;
      QDir(folder).removeRecursively();
    }
    return folder;
  }
  std::unique_ptr<QTemporaryDir>& folder = InMemoryProfileFolder();
  if (!folder) {
    // QTemporaryDir makes it with mode 0700.
    folder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("reelhaven-XXXXXX")));
  }
  return folder->isValid() ? folder->path() : QString();
}

DownloadJobQt* DownloadJobQt::Start(QWebEngineDownloadRequest* request,
                                    CefRefPtr<CefBrowserImpl> browser,
                                    QWidget* window) {
  ContextQt* context = ContextQt::Get();
  const QString base =
      PartFilesFolder(context ? context->profile() : nullptr);
  QString error;
  const QString folder = base.isEmpty() ? QString()
                                        : MakePartFolder(base, &error);
  if (folder.isEmpty()) {
    Report(window, tr("The download of %1 was cancelled: no private folder "
                      "for it could be made in %2 (%3).")
                       .arg(request->suggestedFileName(), base, error));
    request->cancel();
    return nullptr;
  }
  request->setDownloadDirectory(folder);
  request->setDownloadFileName(QString::fromLatin1(kPartFileName));
  auto* job = new DownloadJobQt(request, std::move(browser), window, folder);
  request->accept();
  return job;
}

DownloadJobQt::DownloadJobQt(QWebEngineDownloadRequest* request,
                             CefRefPtr<CefBrowserImpl> browser,
                             QWidget* window, const QString& part_folder)
    : QObject(request),
      request_(request),
      browser_(std::move(browser)),
      window_(window),
      part_folder_(part_folder) {
  connect(request, &QWebEngineDownloadRequest::stateChanged, this,
          &DownloadJobQt::OnStateChanged);
}

DownloadJobQt::~DownloadJobQt() {
  // The request goes with the profile at the end of the run: nothing of a
  // download that was not placed stays behind.
  done_ = true;
  delete dialog_.data();
  if (reserved_)
    ReleaseTarget(target_);
  reserved_ = false;
  QDir(part_folder_).removeRecursively();
}

void DownloadJobQt::Continue(const QString& path, bool show_dialog) {
  if (continued_ || done_)
    return;
  continued_ = true;
  QString proposed = path;
  if (proposed.isEmpty() || QFileInfo(proposed).isRelative()) {
    // The profile's download folder. Not the request's downloadDirectory():
    // that is the part-file's folder now.
    ContextQt* context = ContextQt::Get();
    const QString folder = context && context->profile()
                               ? context->profile()->downloadPath()
                               : QDir::homePath();
    proposed = QDir(folder).filePath(proposed);
  }
  if (show_dialog)
    ShowDialog(proposed);
  else
    Choose(proposed, false);
}

void DownloadJobQt::ShowDialog(const QString& proposed) {
  if (!window_) {
    Cancel();  // Its window is gone already.
    return;
  }
  // A dialog of the browser's window, not modal: every window goes on
  // working, and a close of this one takes the dialog (and the download)
  // with it.
  auto* dialog = new QFileDialog(window_, QString(), proposed);
  dialog_ = dialog;
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->selectFile(proposed);
  MakeNonModal(dialog, BoxLife::kDeletedOnClose);
  // The dialog has asked about replacing an existing file by now.
  connect(dialog, &QFileDialog::fileSelected, this,
          [this](const QString& file) { Choose(file, true); });
  connect(dialog, &QDialog::rejected, this, &DownloadJobQt::Cancel);
  connect(dialog, &QObject::destroyed, this, [this] {
    if (!done_ && target_.isEmpty())
      Cancel();
  });
  ShowInFront(dialog);
}

void DownloadJobQt::Choose(const QString& path, bool replace) {
  if (done_ || !target_.isEmpty())
    return;
  if (path.isEmpty()) {
    Cancel();
    return;
  }
  const QString chosen = QFileInfo(path).absoluteFilePath();
  // Held until the file is in place: another download chosen for the same
  // place meanwhile gets the next free name instead of replacing this one.
  target_ = ReserveTarget(chosen);
  reserved_ = true;
  replace_ = replace && target_ == chosen;
  Decided();
  OnStateChanged();
}

void DownloadJobQt::Cancel() {
  if (done_)
    return;
  done_ = true;
  if (request_ && !request_->isFinished())
    request_->cancel();
  Decided();
  Finish();
}

void DownloadJobQt::OnStateChanged() {
  if (done_ || !request_)
    return;
  switch (request_->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
      if (!target_.isEmpty())
        MoveIntoPlace();
      break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
    case QWebEngineDownloadRequest::DownloadCancelled:
      // Failed on its way in. Said once the user has chosen a place; a
      // dialog still up stays until then.
      if (!target_.isEmpty()) {
        done_ = true;
        Report(window_, tr("The download of %1 failed: %2")
                            .arg(QFileInfo(target_).fileName(),
                                 request_->interruptReasonString()));
        Finish();
      }
      break;
    default:
      break;
  }
}

void DownloadJobQt::MoveIntoPlace() {
  done_ = true;
  const QString part = QDir(request_->downloadDirectory())
                           .filePath(request_->downloadFileName());
  if (!replace_)
    QDir().mkpath(QFileInfo(target_).absolutePath());
  QString error;
  if (cef_engine::MoveIntoPlace(part, target_, replace_, &error).isEmpty()) {
    Report(window_, tr("The download could not be saved as %1: %2")
                        .arg(target_, error));
  }
  Finish();
}

void DownloadJobQt::Decided() {
  if (decided_)
    return;
  decided_ = true;
  // After this call has returned: the popup's close may take the dialog's
  // window with it.
  CefRefPtr<CefBrowserImpl> browser = browser_;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [browser] { DownloadPopupCloser::OnDownloadDecided(browser.get()); },
      Qt::QueuedConnection);
}

void DownloadJobQt::Finish() {
  done_ = true;
  if (reserved_)
    ReleaseTarget(target_);
  reserved_ = false;
  if (dialog_)
    dialog_->deleteLater();
  QDir(part_folder_).removeRecursively();
  browser_ = nullptr;
  deleteLater();
}

}  // namespace cef_engine
