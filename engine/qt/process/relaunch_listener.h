// Hears second starts of the browser process on the same profile folder
// and hands their command lines to the application's browser-process
// handler (OnAlreadyRunningAppRelaunch).

#ifndef ENGINE_QT_PROCESS_RELAUNCH_LISTENER_H_
#define ENGINE_QT_PROCESS_RELAUNCH_LISTENER_H_

#include <string>

#include <QObject>

#include "include/cef_browser_process_handler.h"

class QSocketNotifier;

namespace cef_engine {

// Owns the listening socket (ListenForRelaunch) and removes its file when
// destroyed. Each connection is accepted only from this process's own
// user, read without blocking up to kMaxRelaunchBytes and for at most
// kRelaunchReadTimeoutMs, and answered once the handler has been called.
// Anything else (another user, too long, too slow, malformed) is closed
// unanswered and changes nothing. Lives on the UI thread; its parent is
// the QApplication.
class RelaunchListener : public QObject {
 public:
  RelaunchListener(int listen_fd,
                   std::string socket_path,
                   CefRefPtr<CefBrowserProcessHandler> handler,
                   QObject* parent);
  ~RelaunchListener() override;

 private:
  void AcceptPending();
  void Deliver(const std::string& bytes);

  const int listen_fd_;
  const std::string socket_path_;
  CefRefPtr<CefBrowserProcessHandler> handler_;
  QSocketNotifier* notifier_;  // A child of this.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_RELAUNCH_LISTENER_H_
