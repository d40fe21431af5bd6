// A download accepted at once and placed where the user chooses later
// (download_item_qt.h).

#include "engine/qt/downloads/download_item_qt.h"

#include <cstdio>
#include <string>

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QWebEngineDownloadRequest>
#include <QWidget>

#include "engine/common/download_name.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/core/download_files.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/downloads/save_as_dialog.h"
#include "include/cef_download_handler.h"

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

// The download as the client's handler sees it, while it is told; empty
// once the handler has returned. The request belongs to Qt.
class CefDownloadItemImpl : public CefDownloadItem {
 public:
  explicit CefDownloadItemImpl(QWebEngineDownloadRequest* request)
      : request_(request) {}

  void Invalidate() { request_ = nullptr; }

  // CefDownloadItem methods:
  bool IsValid() override { return !request_.isNull(); }
  uint32_t GetId() override { return request_ ? request_->id() : 0; }
  CefString GetURL() override {
    return request_ ? ToCefString(EncodedUrl(request_->url())) : CefString();
  }
  CefString GetSuggestedFileName() override {
    return request_ ? ToCefString(request_->suggestedFileName()) : CefString();
  }
  CefString GetMimeType() override {
    return request_ ? ToCefString(request_->mimeType()) : CefString();
  }
  int64_t GetTotalBytes() override {
    return request_ ? request_->totalBytes() : -1;
  }

 private:
  QPointer<QWebEngineDownloadRequest> request_;

  IMPLEMENT_REFCOUNTING(CefDownloadItemImpl);
};

// CEF's callback semantics: Continue may come during OnBeforeDownload or
// any time later; only the first call counts. A callback let go without
// Continue cancels its download.
class BeforeDownloadCallbackImpl : public CefBeforeDownloadCallback {
 public:
  explicit BeforeDownloadCallbackImpl(DownloadItemQt* item) : item_(item) {}
  ~BeforeDownloadCallbackImpl() override {
    if (!used_ && item_)
      item_->Cancel();
  }

  // CefBeforeDownloadCallback methods:
  void Continue(const CefString& download_path, bool show_dialog) override {
    if (used_)
      return;
    used_ = true;
    if (item_)
      item_->Continue(ToQString(download_path), show_dialog);
  }

 private:
  QPointer<DownloadItemQt> item_;  // Gone once the download has ended.
  bool used_ = false;

  IMPLEMENT_REFCOUNTING(BeforeDownloadCallbackImpl);
};

}  // namespace

DownloadItemQt* DownloadItemQt::Start(QObject* owner,
                                      const Places& places,
                                      QWebEngineDownloadRequest* request,
                                      CefRefPtr<CefBrowserImpl> browser,
                                      QWidget* window,
                                      const QString& asker,
                                      QString* part_folder) {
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
  *part_folder = folder;
  request->setDownloadDirectory(folder);
  request->setDownloadFileName(QString::fromLatin1(kPartFileName));
  auto* item = new DownloadItemQt(owner, places, request, std::move(browser),
                                  window, folder, asker);
  request->accept();
  return item;
}

DownloadItemQt::DownloadItemQt(QObject* owner,
                               const Places& places,
                               QWebEngineDownloadRequest* request,
                               CefRefPtr<CefBrowserImpl> browser,
                               QWidget* window,
                               const QString& part_folder,
                               const QString& asker)
    : QObject(owner),
      places_(places),
      request_(request),
      browser_(std::move(browser)),
      window_(window),
      part_folder_(part_folder),
      asker_(asker) {
  connect(request, &QWebEngineDownloadRequest::stateChanged, this,
          &DownloadItemQt::OnStateChanged);
  // Qt's request gone (with its profile): nothing more will arrive.
  connect(request, &QObject::destroyed, this, [this] {
    request_ = nullptr;
    Cancel();
  });
}

DownloadItemQt::~DownloadItemQt() {
  // Goes with the profile at the end of the run: nothing of a download
  // that was not placed stays behind, and nobody is told any more.
  state_ = State::kDone;
  delete dialog_.data();
  LetGo();
}

void DownloadItemQt::Enter(State next) {
  if (state_ == State::kDone || next <= state_)
    return;
  const State from = state_;
  state_ = next;
  switch (next) {
    case State::kGated:
      break;
    case State::kToClient:
      TellClient();
      break;
    case State::kSaveAs:
      break;
    case State::kArriving:
      emit decided();
      OnStateChanged();  // It may have arrived already.
      break;
    case State::kDone:
      if (from < State::kArriving)
        emit decided();  // Cancelled before its place was chosen.
      LetGo();
      browser_ = nullptr;
      deleteLater();
      break;
  }
}

void DownloadItemQt::TellClient() {
  const QString suggested =
      request_ ? request_->suggestedFileName() : QString();
  const std::u16string raw(reinterpret_cast<const char16_t*>(suggested.utf16()),
                           static_cast<size_t>(suggested.size()));
  CefRefPtr<CefDownloadItemImpl> item = new CefDownloadItemImpl(request_);
  CefRefPtr<CefBeforeDownloadCallback> callback =
      new BeforeDownloadCallbackImpl(this);
  // A browser gone, or a client without a download handler: nobody takes
  // the download, and it is cancelled.
  const bool told = client_calls::OnBeforeDownload(
      browser_.get(), item.get(), CefString(SanitizeDownloadName(raw)),
      callback);
  item->Invalidate();
  if (!told)
    Cancel();
}

void DownloadItemQt::GateAnswered(bool allowed) {
  if (state_ != State::kGated)
    return;
  Enter(allowed ? State::kToClient : State::kDone);
}

void DownloadItemQt::Continue(const QString& path, bool show_dialog) {
  if (state_ != State::kToClient)
    return;
  // Always an absolute path in a folder that exists; the profile's own
  // download path may name a folder that was never made.
  const QString proposed = ProposedDownloadPath(path);
  if (show_dialog)
    ShowDialog(proposed);
  else
    Choose(proposed, false);
}

void DownloadItemQt::ShowDialog(const QString& proposed) {
  if (!window_) {
    Cancel();  // Its window is gone already.
    return;
  }
  Enter(State::kSaveAs);
  auto* dialog = new SaveAsDialog(window_, proposed, asker_);
  dialog_ = dialog;
  // The dialog has asked about replacing an existing file by now.
  connect(dialog, &SaveAsDialog::fileSelected, this,
          [this](const QString& file) { Choose(file, true); });
  connect(dialog, &QDialog::rejected, this, &DownloadItemQt::Cancel);
  // Gone with its window, unanswered.
  connect(dialog, &QObject::destroyed, this, [this] {
    if (state_ == State::kSaveAs)
      Cancel();
  });
  dialog->Open();
}

void DownloadItemQt::Choose(const QString& path, bool replace) {
  if (state_ != State::kToClient && state_ != State::kSaveAs)
    return;
  if (path.isEmpty()) {
    Cancel();
    return;
  }
  const QString chosen = QFileInfo(path).absoluteFilePath();
  // Held until the file is in place: another download chosen for the same
  // place meanwhile gets the next free name instead of replacing this one.
  target_ = ReserveTarget(places_.held.get(), chosen);
  replace_ = replace && target_ == chosen;
  Enter(State::kArriving);
}

void DownloadItemQt::Cancel() {
  if (state_ == State::kDone)
    return;
  if (request_ && !request_->isFinished())
    request_->cancel();
  Enter(State::kDone);
}

void DownloadItemQt::OnStateChanged() {
  // Until the place is chosen the file only arrives; a failure on its way
  // in is said once the user has chosen (a dialog still up stays).
  if (state_ != State::kArriving || !request_)
    return;
  switch (request_->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
      MoveIntoPlace();
      break;
    case QWebEngineDownloadRequest::DownloadInterrupted:
    case QWebEngineDownloadRequest::DownloadCancelled:
      Report(window_, tr("The download of %1 failed: %2")
                          .arg(QFileInfo(target_).fileName(),
                               request_->interruptReasonString()));
      Enter(State::kDone);
      break;
    default:
      break;
  }
}

void DownloadItemQt::MoveIntoPlace() {
  const QString part = QDir(request_->downloadDirectory())
                           .filePath(request_->downloadFileName());
  if (!replace_)
    QDir().mkpath(QFileInfo(target_).absolutePath());
  QString error;
  if (cef_engine::MoveIntoPlace(part, target_, replace_, &error).isEmpty()) {
    Report(window_,
           tr("The download could not be saved as %1: %2").arg(target_, error));
  }
  Enter(State::kDone);
}

void DownloadItemQt::LetGo() {
  if (!target_.isEmpty())
    ReleaseTarget(places_.held.get(), target_);
  target_.clear();
  if (dialog_)
    dialog_->deleteLater();
  QDir(part_folder_).removeRecursively();
}

}  // namespace cef_engine
