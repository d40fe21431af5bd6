// A download accepted at once and placed where the user chooses later
// (download_item_qt.h).

#include "engine/qt/downloads/download_item_qt.h"

#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWebEngineDownloadRequest>
#include <QWidget>

#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/core/download_files.h"
#include "engine/qt/downloads/save_as_dialog.h"

namespace cef_engine {

namespace {

// The name of the part-file inside its private folder. Chromium may add
// files of its own beside it while writing; the folder goes as a whole.
constexpr char kPartFileName[] = "download";

void Report(QWidget* window, const QString& text) {
  if (!window) {
    std::fprintf(stderr, "reelhaven: %s\n", text.toLocal8Bit().constData());
    return;
  }
  auto* box =
      new QMessageBox(QMessageBox::Warning, DownloadItemQt::tr("Download"),
                      text, QMessageBox::Ok, window);
  box->setTextFormat(Qt::PlainText);
  MakeNonModal(box, BoxLife::kDeletedOnClose);
  box->show();
}

}  // namespace

DownloadItemQt* DownloadItemQt::Start(const Places& places,
                                      QWebEngineDownloadRequest* request,
                                      CefRefPtr<CefBrowserImpl> browser,
                                      QWidget* window,
                                      const QString& asker) {
  const QString& base = places.part_files;
  QString error;
  const QString folder =
      base.isEmpty() ? QString() : MakePartFolder(base, &error);
  if (folder.isEmpty()) {
    Report(window, tr("The download of %1 was cancelled: no private folder "
                      "for it could be made in %2 (%3).")
                       .arg(request->suggestedFileName(), base, error));
    request->cancel();
    return nullptr;
  }
  request->setDownloadDirectory(folder);
  request->setDownloadFileName(QString::fromLatin1(kPartFileName));
  auto* job = new DownloadItemQt(places, request, std::move(browser), window,
                                 folder, asker);
  request->accept();
  return job;
}

DownloadItemQt::DownloadItemQt(const Places& places,
                               QWebEngineDownloadRequest* request,
                               CefRefPtr<CefBrowserImpl> browser,
                               QWidget* window,
                               const QString& part_folder,
                               const QString& asker)
    : QObject(request),
      places_(places),
      request_(request),
      browser_(std::move(browser)),
      window_(window),
      part_folder_(part_folder),
      asker_(asker) {
  connect(request, &QWebEngineDownloadRequest::stateChanged, this,
          &DownloadItemQt::OnStateChanged);
}

DownloadItemQt::~DownloadItemQt() {
  // The request goes with the profile at the end of the run: nothing of a
  // download that was not placed stays behind.
  done_ = true;
  delete dialog_.data();
  if (reserved_)
    ReleaseTarget(places_.held.get(), target_);
  reserved_ = false;
  QDir(part_folder_).removeRecursively();
}

void DownloadItemQt::Continue(const QString& path, bool show_dialog) {
  if (continued_ || done_)
    return;
  continued_ = true;
  continue_path_ = path;
  continue_dialog_ = show_dialog;
  if (!held_)
    Proceed();
}

void DownloadItemQt::Hold() {
  if (!continued_)
    held_ = true;
}

void DownloadItemQt::Release(bool allowed) {
  if (!held_ || done_)
    return;
  held_ = false;
  if (!allowed)
    Cancel();
  else if (continued_)
    Proceed();
}

void DownloadItemQt::Proceed() {
  // Always an absolute path in a folder that exists; the profile's own
  // download path may name a folder that was never made.
  const QString proposed = ProposedDownloadPath(continue_path_);
  if (continue_dialog_)
    ShowDialog(proposed);
  else
    Choose(proposed, false);
}

void DownloadItemQt::ShowDialog(const QString& proposed) {
  if (!window_) {
    Cancel();  // Its window is gone already.
    return;
  }
  auto* dialog = new SaveAsDialog(window_, proposed, asker_);
  dialog_ = dialog;
  // The dialog has asked about replacing an existing file by now.
  connect(dialog, &SaveAsDialog::fileSelected, this,
          [this](const QString& file) { Choose(file, true); });
  connect(dialog, &QDialog::rejected, this, &DownloadItemQt::Cancel);
  connect(dialog, &QObject::destroyed, this, [this] {
    if (!done_ && target_.isEmpty())
      Cancel();
  });
  dialog->Open();
}

void DownloadItemQt::Choose(const QString& path, bool replace) {
  if (done_ || !target_.isEmpty())
    return;
  if (path.isEmpty()) {
    Cancel();
    return;
  }
  const QString chosen = QFileInfo(path).absoluteFilePath();
  // Held until the file is in place: another download chosen for the same
  // place meanwhile gets the next free name instead of replacing this one.
  target_ = ReserveTarget(places_.held.get(), chosen);
  reserved_ = true;
  replace_ = replace && target_ == chosen;
  Decided();
  OnStateChanged();
}

void DownloadItemQt::Cancel() {
  if (done_)
    return;
  done_ = true;
  if (request_ && !request_->isFinished())
    request_->cancel();
  Decided();
  Finish();
}

void DownloadItemQt::OnStateChanged() {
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

void DownloadItemQt::MoveIntoPlace() {
  done_ = true;
  const QString part = QDir(request_->downloadDirectory())
                           .filePath(request_->downloadFileName());
  if (!replace_)
    QDir().mkpath(QFileInfo(target_).absolutePath());
  QString error;
  if (cef_engine::MoveIntoPlace(part, target_, replace_, &error).isEmpty()) {
    Report(window_,
           tr("The download could not be saved as %1: %2").arg(target_, error));
  }
  Finish();
}

void DownloadItemQt::Decided() {
  if (decided_)
    return;
  decided_ = true;
  emit decided(browser_.get());
}

void DownloadItemQt::Finish() {
  done_ = true;
  if (reserved_)
    ReleaseTarget(places_.held.get(), target_);
  reserved_ = false;
  if (dialog_)
    dialog_->deleteLater();
  QDir(part_folder_).removeRecursively();
  browser_ = nullptr;
  deleteLater();
}

}  // namespace cef_engine
