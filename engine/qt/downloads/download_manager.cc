// The profile's downloads (download_manager.h).

#include "engine/qt/downloads/download_manager.h"

#include <QDir>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/downloads/download_gate.h"
#include "engine/qt/downloads/download_item_qt.h"
#include "engine/qt/process/profile_qt.h"

namespace cef_engine {

DownloadManager::DownloadManager(ProfileQt* profile)
    : QObject(profile->web_profile()), profile_(profile->web_profile()) {
  connect(profile_, &QWebEngineProfile::downloadRequested, this,
          &DownloadManager::OnDownloadRequested);
  profile->AtEnd([folders = made_folders_] {
    for (const QString& folder : *folders)
      QDir(folder).removeRecursively();
  });
}

DownloadManager::~DownloadManager() = default;

QList<DownloadItemQt*> DownloadManager::items() const {
  QList<DownloadItemQt*> under_way;
  for (DownloadItemQt* item :
       findChildren<DownloadItemQt*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (item->state() != DownloadItemQt::State::kDone)
      under_way.append(item);
  }
  return under_way;
}

void DownloadManager::WatchDecisions(CefBrowserImpl* browser,
                                     QObject* watcher,
                                     std::function<void()> decided) {
  watches_.insert(browser, Watch{watcher, std::move(decided)});
  connect(watcher, &QObject::destroyed, this, [this, browser, watcher] {
    auto it = watches_.find(browser);
    if (it != watches_.end() && it->watcher == watcher)
      watches_.erase(it);
  });
}

void DownloadManager::TellWatcher(CefBrowserImpl* browser) {
  auto it = watches_.constFind(browser);
  if (it == watches_.constEnd() || !it->watcher)
    return;
  // Queued: the watcher may close the window of the dialog that decided.
  QMetaObject::invokeMethod(it->watcher, it->decided, Qt::QueuedConnection);
}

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
    if (in_memory_folder_->isValid())
      made_folders_->append(in_memory_folder_->path());
  }
  return in_memory_folder_->isValid() ? in_memory_folder_->path() : QString();
}

void DownloadManager::OnDownloadRequested(QWebEngineDownloadRequest* request) {
  if (!request)
    return;
  CefRefPtr<CefBrowserImpl> browser = CefBrowserImpl::FromPage(request->page());
  // Refused before anything of it shows: no live browser, or the gate says
  // no (a frame of another site without a click, a site the user blocked).
  QString asker;
  DownloadGate::Verdict verdict = DownloadGate::Verdict::kRefuse;
  if (browser && !browser->IsClosed()) {
    verdict = gate_ ? gate_->Judge(browser.get(), request->url(), &asker)
                    : DownloadGate::Verdict::kAllow;
  }
  if (verdict == DownloadGate::Verdict::kRefuse) {
    request->cancel();
    TellWatcher(browser.get());
    return;
  }
  // Accepted before anyone is asked: Qt allows no later decision.
  QWidget* window = browser->TopLevel();
  QString part_folder;
  DownloadItemQt* item =
      DownloadItemQt::Start(this, {PartFilesFolder(), held_targets_}, request,
                            browser, window, asker, &part_folder);
  if (!item) {
    TellWatcher(browser.get());
    return;
  }
  made_folders_->append(part_folder);
  auto watch = watches_.constFind(browser.get());
  if (watch != watches_.constEnd() && watch->watcher) {
    connect(item, &DownloadItemQt::decided, watch->watcher, watch->decided,
            Qt::QueuedConnection);
  }
  if (verdict == DownloadGate::Verdict::kAsk)
    gate_->Ask(asker, item, window);
  else
    item->GateAnswered(true);
}

}  // namespace cef_engine
