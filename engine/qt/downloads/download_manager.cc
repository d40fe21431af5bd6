// The profile's downloads (download_manager.h).

#include "engine/qt/downloads/download_manager.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>

#include "engine/common/download_name.h"
#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/web_view_qt.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/downloads/download_gate.h"
#include "engine/qt/downloads/download_item_qt.h"
#include "include/cef_download_handler.h"

namespace cef_engine {

namespace {

// The item guards the request with a QPointer: the request belongs to Qt.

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

// CEF's callback semantics: Continue may come during OnBeforeDownload or
// any time later; only the first call counts. A callback let go without
// Continue cancels its download.
class BeforeDownloadCallbackImpl : public CefBeforeDownloadCallback {
 public:
  explicit BeforeDownloadCallbackImpl(DownloadItemQt* job) : job_(job) {}
  ~BeforeDownloadCallbackImpl() override {
    if (!used_ && job_)
      job_->Cancel();
  }

  // CefBeforeDownloadCallback methods:
  void Continue(const CefString& download_path, bool show_dialog) override {
    if (used_)
      return;
    used_ = true;
    if (job_)
      job_->Continue(ToQString(download_path), show_dialog);
  }

 private:
  QPointer<DownloadItemQt> job_;  // Gone once the download has ended.
  bool used_ = false;

  IMPLEMENT_REFCOUNTING(BeforeDownloadCallbackImpl);
};

}  // namespace

DownloadManager::DownloadManager(QWebEngineProfile* profile)
    : QObject(profile), profile_(profile) {
  connect(profile, &QWebEngineProfile::downloadRequested, this,
          &DownloadManager::OnDownloadRequested);
}

DownloadManager::~DownloadManager() = default;

QString DownloadManager::PartFilesFolder() {
  if (!profile_->isOffTheRecord() &&
      !profile_->persistentStoragePath().isEmpty()) {
    const QString folder = QDir(profile_->persistentStoragePath())
                               .filePath(QStringLiteral("Partial downloads"));
    // Whatever a run that ended without cleaning up left there: the
    // profile's folder is this process's alone (its lock).
    if (!swept_) {
      swept_ = true;
      QDir(folder).removeRecursively();
    }
    return folder;
  }
  if (!in_memory_folder_) {
    // QTemporaryDir makes it with mode 0700.
    in_memory_folder_ = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("reelhaven-XXXXXX")));
  }
  return in_memory_folder_->isValid() ? in_memory_folder_->path() : QString();
}

void DownloadManager::Decided(CefBrowserImpl* browser) {
  CefRefPtr<CefBrowserImpl> held = browser;
  QMetaObject::invokeMethod(
      this, [this, held] { emit decided(held.get()); }, Qt::QueuedConnection);
}

void DownloadManager::OnDownloadRequested(QWebEngineDownloadRequest* request) {
  if (!request)
    return;
  CefRefPtr<CefBrowserImpl> browser = CefBrowserImpl::FromPage(request->page());
  CefRefPtr<CefDownloadHandler> handler;
  if (browser && !browser->IsClosed() && browser->client())
    handler = browser->client()->GetDownloadHandler();
  // Refused before anything of it shows: no handler, or the gate says no
  // (a frame of another site without a click, a site the user blocked).
  QString asker;
  DownloadGate::Verdict verdict = DownloadGate::Verdict::kRefuse;
  if (handler) {
    verdict = gate_ ? gate_->Judge(browser.get(), request->url(), &asker)
                    : DownloadGate::Verdict::kAllow;
  }
  if (verdict == DownloadGate::Verdict::kRefuse) {
    request->cancel();
    emit decided(browser.get());
    return;
  }
  const std::u16string raw(
      reinterpret_cast<const char16_t*>(request->suggestedFileName().utf16()),
      static_cast<size_t>(request->suggestedFileName().size()));
  CefRefPtr<DownloadItemImpl> item = new DownloadItemImpl(request);
  // Accepted before the handler hears of it: Qt allows no later decision.
  const DownloadItemQt::Places places = {PartFilesFolder(), held_targets_};
  QWidget* window = browser->view() ? browser->view()->window() : nullptr;
  DownloadItemQt* job =
      DownloadItemQt::Start(places, request, browser, window, asker);
  if (!job) {
    emit decided(browser.get());
    return;
  }
  connect(job, &DownloadItemQt::decided, this, &DownloadManager::Decided);
  if (verdict == DownloadGate::Verdict::kAsk) {
    job->Hold();
    gate_->Ask(asker, job, window);
  }
  CefRefPtr<CefBeforeDownloadCallback> callback =
      new BeforeDownloadCallbackImpl(job);
  handler->OnBeforeDownload(browser.get(), item.get(),
                            CefString(SanitizeDownloadName(raw)), callback);
  item->Invalidate();
}

}  // namespace cef_engine
