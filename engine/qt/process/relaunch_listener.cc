// Owns the running client's end of the relaunch socket: accepting, the
// peer check, bounded reading, and the call into the application.

#include "engine/qt/process/relaunch_listener.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <utility>

#include <QByteArray>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGlobal>

#include "engine/qt/core/relaunch_channel.h"
#include "engine/qt/core/ui_thread.h"
#include "include/cef_command_line.h"

namespace cef_engine {

namespace {

// One accepted connection: collects the message, then hands it to
// `deliver` and answers, or is dropped. Deletes itself when done.
class RelaunchConnection : public QObject {
 public:
  RelaunchConnection(int fd,
                     std::function<void(const std::string&)> deliver,
                     QObject* parent)
      : QObject(parent), fd_(fd), deliver_(std::move(deliver)) {
    auto* notifier = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this,
            [this] { ReadAvailable(); });
    QTimer::singleShot(kRelaunchReadTimeoutMs, this, [this] { Finish(false); });
  }
  ~RelaunchConnection() override { close(fd_); }

 private:
  void ReadAvailable() {
    if (done_)
      return;
    char buffer[4096];
    for (;;) {
      const ssize_t n = recv(fd_, buffer, sizeof(buffer), MSG_DONTWAIT);
      if (n > 0) {
        bytes_.append(buffer, static_cast<size_t>(n));
        if (bytes_.size() > kMaxRelaunchBytes)
          return Finish(false);
        continue;
      }
      if (n == 0)
        return Finish(true);  // The whole message is in.
      if (errno == EINTR)
        continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK)
        return Finish(false);
      return;
    }
  }

  void Finish(bool complete) {
    if (done_)
      return;
    done_ = true;
    RelaunchMessage message;
    if (complete && DecodeRelaunch(bytes_, &message)) {
      deliver_(bytes_);
      // A few bytes into an empty send buffer: never blocks.
      send(fd_, kRelaunchAnswer, std::strlen(kRelaunchAnswer),
           MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    deleteLater();
  }

  const int fd_;  // Owned; closed with this object.
  std::function<void(const std::string&)> deliver_;
  std::string bytes_;
  bool done_ = false;
};

}  // namespace

RelaunchListener::RelaunchListener(int listen_fd,
                                   std::string socket_path,
                                   CefRefPtr<CefBrowserProcessHandler> handler,
                                   QObject* parent)
    : QObject(parent),
      listen_fd_(listen_fd),
      socket_path_(std::move(socket_path)),
      handler_(std::move(handler)),
      notifier_(new QSocketNotifier(listen_fd, QSocketNotifier::Read, this)) {
  connect(notifier_, &QSocketNotifier::activated, this,
          [this] { AcceptPending(); });
}

RelaunchListener::~RelaunchListener() {
  // The lock is still held: the file is ours to remove.
  unlink(socket_path_.c_str());
  close(listen_fd_);
}

void RelaunchListener::AcceptPending() {
  for (;;) {
    const int fd =
        accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED)
        continue;
      return;  // EAGAIN: none left.
    }
    // The folder keeps other users out already; the peer check holds even
    // where the folder's mode was loosened.
    if (PeerUserId(fd) != static_cast<long>(geteuid())) {
      close(fd);
      continue;
    }
    new RelaunchConnection(
        fd, [this](const std::string& bytes) { Deliver(bytes); }, this);
  }
}

void RelaunchListener::Deliver(const std::string& bytes) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  RelaunchMessage message;
  if (!handler_ || !DecodeRelaunch(bytes, &message))
    return;
  std::vector<const char*> argv;
  for (const std::string& arg : message.argv)
    argv.push_back(arg.c_str());
  CefRefPtr<CefCommandLine> command_line = CefCommandLine::CreateCommandLine();
  command_line->InitFromArgv(static_cast<int>(argv.size()), argv.data());
  // The second start's activation token goes where Qt's Wayland platform
  // reads it when a window asks to be activated (6.4 and 6.8 alike), for
  // the time of the call in which the client brings its window back. Qt
  // takes it away once used; on X11 nothing reads it.
  const bool token = !message.activation_token.empty();
  if (token) {
    qputenv("XDG_ACTIVATION_TOKEN",
            QByteArray::fromStdString(message.activation_token));
  }
  // False asks for the engine's default, which is to do nothing: a client
  // that wants its windows back says so.
  handler_->OnAlreadyRunningAppRelaunch(command_line,
                                        CefString(message.current_directory));
  if (token)
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace cef_engine
