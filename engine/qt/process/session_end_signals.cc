// Session-end signals (session_end_signals.h): a self-pipe turns the
// signal into a QSocketNotifier event on the UI thread; the handler itself
// only writes to the pipe and arms the watchdog.

#include "engine/qt/process/session_end_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace cef_engine {

namespace {

int g_pipe[2] = {-1, -1};
// The first session-end signal received, 0 before any. Signals may arrive
// on several threads at once; the exchange decides which one was first.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free,
              "used from signal handlers");

int ExitCodeFor(int signal_number) {
  return signal_number == SIGINT ? 128 + SIGINT : 0;
}

void WriteStderr(const char* text) {
  size_t length = 0;
  while (text[length])
    ++length;
  ssize_t ignored = write(STDERR_FILENO, text, length);
  (void)ignored;
}

// Async-signal-safe throughout: write, alarm and _exit only.
void OnSessionEndSignal(int signal_number) {
  const int saved_errno = errno;
  const int first = g_signal.exchange(signal_number);
  if (first != 0) {
    WriteStderr("reelhaven: a second signal; ending now\n");
    _exit(ExitCodeFor(first));
  }
  alarm(SessionEndSignals::kWatchdogSeconds);
  const char byte = 1;
  ssize_t ignored = write(g_pipe[1], &byte, 1);
  (void)ignored;
  errno = saved_errno;
}

void OnWatchdog(int) {
  WriteStderr("reelhaven: did not end in time after the signal; ending now\n");
  _exit(ExitCodeFor(g_signal.load()));
}

void SetHandler(int signal_number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(signal_number, &action, nullptr);
}

void OnSignalNotified(int fd) {
  char bytes[16];
  while (read(fd, bytes, sizeof(bytes)) > 0) {
  }
  // exit() ends the main loop and every nested loop in it: the questions
  // pages have open count as cancelled, and CefRunMessageLoop returns.
  QCoreApplication::exit(0);
}

}  // namespace

void SessionEndSignals::Install() {
  if (g_pipe[0] < 0) {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
      g_pipe[0] = g_pipe[1] = -1;
      return;  // The signals keep their default action: the process ends.
    }
    // Lives as long as the application; deleted with it.
    auto* notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read,
                                         QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                     [] { OnSignalNotified(g_pipe[0]); });
  }
  SetHandler(SIGALRM, &OnWatchdog);
  for (int signal_number : {SIGTERM, SIGHUP, SIGINT})
    SetHandler(signal_number, &OnSessionEndSignal);
}

int SessionEndSignals::ForcedExitCode() {
  return g_signal.load() == SIGINT ? ExitCodeFor(SIGINT) : -1;
}

}  // namespace cef_engine
