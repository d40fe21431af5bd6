// What both floor programs share around their windows: each executable is
// also its own helper process, runs on X11 without the sandbox (as the
// client does here), and takes its page from the command line.

#ifndef REELHAVEN_BENCH_FLOOR_PROCESS_H_
#define REELHAVEN_BENCH_FLOOR_PROCESS_H_

#include <cstring>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

namespace QtWebEngineCore {
// Exported by Qt WebEngine Core: the main function of its helper process.
int processMain(int argc, const char** argv);
}  // namespace QtWebEngineCore

namespace floor_process {

// Runs this process as Qt WebEngine's helper when it was started as one:
// returns true and the helper's exit code then.
inline bool RunAsHelper(int argc, char* argv[], int* exit_code) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--type=", 7) == 0) {
      QCoreApplication helper(argc, argv);
      *exit_code =
          QtWebEngineCore::processMain(argc, const_cast<const char**>(argv));
      return true;
    }
  }
  return false;
}

// Before QApplication exists.
inline void PrepareEngine() {
  qputenv("QTWEBENGINEPROCESS_PATH", "/proc/self/exe");
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QT_QPA_PLATFORM", "xcb");
}

// The first argument that is not a switch (switches such as
// --remote-debugging-port=N go to the engine); about:blank without one.
inline QUrl PageUrl(const QStringList& args) {
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (!args[i].startsWith(QLatin1String("--")))
      return QUrl::fromUserInput(args[i]);
  }
  return QUrl(QStringLiteral("about:blank"));
}

// The whole main() of a floor program: the helper process when started as
// one, else `run(page URL)` with the application made, its result the exit
// code.
template <typename Run>
int Main(int argc, char* argv[], Run run) {
  int helper_exit_code = 0;
  if (RunAsHelper(argc, argv, &helper_exit_code))
    return helper_exit_code;
  PrepareEngine();
  QApplication app(argc, argv);
  return run(PageUrl(QApplication::arguments()));
}

}  // namespace floor_process

#endif  // REELHAVEN_BENCH_FLOOR_PROCESS_H_
