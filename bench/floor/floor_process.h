// What both floor programs share around their windows: each executable is
// also its own helper process, runs on X11 without the sandbox (as the
// client does here), draws on the path the client would choose on the same
// machine, and takes its page from the command line.

#ifndef REELHAVEN_BENCH_FLOOR_PROCESS_H_
#define REELHAVEN_BENCH_FLOOR_PROCESS_H_

#include <cctype>
#include <cstring>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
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

// After QApplication exists, before the first view: where OpenGL is missing
// or only a rasterizer on the processor (llvmpipe and its kin), Qt Quick
// and with it Qt WebEngine composite in software, as the client does. A
// backend chosen through QT_QUICK_BACKEND or QSG_RHI_BACKEND is kept, so
// `QSG_RHI_BACKEND=opengl` runs the floor on Qt's default path.
inline void ChooseDrawingPath() {
  if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
      qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
    return;
  std::string renderer;
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (context.create() && context.makeCurrent(&surface)) {
    const auto* name = reinterpret_cast<const char*>(
        context.functions()->glGetString(0x1F01));  // GL_RENDERER
    renderer = name ? name : "";
    context.doneCurrent();
  }
  for (char& c : renderer)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  bool software = renderer.empty();
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer",
                           "swrast", "swiftshader"}) {
    software = software || renderer.find(name) != std::string::npos;
  }
  if (software)
    qputenv("QT_QUICK_BACKEND", "software");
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
  ChooseDrawingPath();
  return run(PageUrl(QApplication::arguments()));
}

}  // namespace floor_process

#endif  // REELHAVEN_BENCH_FLOOR_PROCESS_H_
