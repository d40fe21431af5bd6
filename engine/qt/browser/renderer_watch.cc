// The watch on a page's renderer process (renderer_watch.h).

#include "engine/qt/browser/renderer_watch.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWebEnginePage>

namespace cef_engine {

RendererWatch::RendererWatch(QWebEnginePage* page, QObject* parent)
    : QObject(parent) {
  const qint64 pid = page ? page->renderProcessPid() : 0;
  // The browser's own pid stands for a renderer in this process
  // (--single-process): it ends with us, nothing to watch.
  if (pid <= 0 || pid == getpid())
    return;
  // Through syscall(): glibc's C++ declaration of pidfd_open has no C
  // linkage.
  pidfd_ =
      static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
  if (pidfd_ < 0)
    return;
  // A pidfd reads as readable once its process has ended.
  notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    notifier_->setEnabled(false);
    emit ended();
  });
}

RendererWatch::~RendererWatch() {
  // The notifier goes before the descriptor it watches.
  delete notifier_;
  if (pidfd_ >= 0)
    close(pidfd_);
}

}  // namespace cef_engine
