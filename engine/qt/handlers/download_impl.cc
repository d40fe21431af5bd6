// Downloads: the profile's download requests to the browser's download
// handler (download_impl.h).

#include "engine/qt/handlers/download_impl.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>
#include <QWindow>

#include "engine/common/download_name.h"
#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/handlers/download_popup_closer.h"
#include "engine/qt/process/context_qt.h"
#include "include/cef_download_handler.h"

namespace cef_engine {

namespace {

// Both objects below guard the request with a QPointer: the request belongs
// to Qt, which may delete it while a save dialog runs its nested loop.

class DownloadItemImpl : public CefDownloadItem {
 public:
  explicit DownloadItemImpl(QWebEngineDownloadRequest* request)
      : request_(request) {}

  // Called when the handler returns; the item is empty from then on.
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

  IMPLEMENT_REFCOUNTING(DownloadItemImpl);
};

class BeforeDownloadCallbackImpl : public CefBeforeDownloadCallback {
 public:
  BeforeDownloadCallbackImpl(QWebEngineDownloadRequest* request,
                             QWidget* window)
      : request_(request), window_(window) {}

  // Called when the handler returns: later calls of Continue do nothing.
  void Invalidate() { request_ = nullptr; }

  // CefBeforeDownloadCallback methods:
  void Continue(const CefString& download_path, bool show_dialog) override {
    if (!request_ || used_)
      return;
    used_ = true;
    QString path = ToQString(download_path);
    if (path.isEmpty() || QFileInfo(path).isRelative())
      path = QDir(DefaultFolder()).filePath(path);
    if (show_dialog) {
      path = AskForPath(path);
      if (!request_)
        return;  // Qt dropped the request while the dialog was open.
      if (path.isEmpty()) {
        request_->cancel();
        return;
      }
    }
    const QFileInfo target(path);
    request_->setDownloadDirectory(target.absolutePath());
    request_->setDownloadFileName(target.fileName());
    request_->accept();
  }

 private:
  // The profile's download folder. Not the request's downloadDirectory():
  // Qt derives that from the server's raw file name, so a name such as
  // "../../x" would move the folder the dialog opens in.
  QString DefaultFolder() const {
    ContextQt* context = ContextQt::Get();
    return context && context->profile() ? context->profile()->downloadPath()
                                         : request_->downloadDirectory();
  }

  // A modal save dialog over the browser's window. Empty when the user
  // cancels. The dialog has no Qt parent (the browser window may be deleted
  // while it is open), only a transient parent for the window manager.
  QString AskForPath(const QString& proposed) {
    QPointer<QFileDialog> dialog = new QFileDialog(nullptr, QString(), proposed);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->selectFile(proposed);
    if (window_) {
      dialog->winId();  // Creates the QWindow the transient parent lives on.
      if (dialog->windowHandle() && window_->windowHandle())
        dialog->windowHandle()->setTransientParent(window_->windowHandle());
    }
    QString chosen;
    if (dialog->exec() == QDialog::Accepted && dialog &&
        !dialog->selectedFiles().isEmpty()) {
      chosen = dialog->selectedFiles().constFirst();
    }
    delete dialog.data();
    return chosen;
  }

  QPointer<QWebEngineDownloadRequest> request_;
  QPointer<QWidget> window_;  // Weak: the browser's top-level window.
  bool used_ = false;

  IMPLEMENT_REFCOUNTING(BeforeDownloadCallbackImpl);
};

}  // namespace

void HandleDownloadRequest(QWebEngineDownloadRequest* request) {
  if (!request)
    return;
  CefRefPtr<CefBrowserImpl> browser = PageQt::BrowserForPage(request->page());
  CefRefPtr<CefDownloadHandler> handler;
  if (browser && !browser->IsClosed() && browser->client())
    handler = browser->client()->GetDownloadHandler();
  if (!handler) {
    request->cancel();
    DownloadPopupCloser::OnDownloadDecided(browser.get());
    return;
  }
  QPointer<QWebEngineDownloadRequest> guard(request);
  const std::u16string raw(
      reinterpret_cast<const char16_t*>(request->suggestedFileName().utf16()),
      static_cast<size_t>(request->suggestedFileName().size()));
  CefRefPtr<DownloadItemImpl> item = new DownloadItemImpl(request);
  CefRefPtr<BeforeDownloadCallbackImpl> callback = new BeforeDownloadCallbackImpl(
      request, browser->view() ? browser->view()->window() : nullptr);
  handler->OnBeforeDownload(browser.get(), item.get(),
                            CefString(SanitizeDownloadName(raw)), callback.get());
  item->Invalidate();
  callback->Invalidate();
  // Not continued: cancel explicitly rather than leave it to Qt.
  if (guard && guard->state() == QWebEngineDownloadRequest::DownloadRequested)
    guard->cancel();
  DownloadPopupCloser::OnDownloadDecided(browser.get());
}

}  // namespace cef_engine
