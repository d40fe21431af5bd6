// Process-level entry points: sub-process dispatch, start-up, message loop,
// shutdown, and native browser creation.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include <QApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QWebEngineProfile>

#include "engine/common/command_line_impl.h"
#include "engine/common/startup_options.h"
#include "engine/qt/browser_impl.h"
#include "engine/qt/context_qt.h"
#include "engine/qt/download_impl.h"
#include "engine/qt/profile_qt.h"
#include "engine/qt/qt_util.h"
#include "engine/qt/settings_qt.h"
#include "engine/qt/sub_frame_errors.h"
#include "engine/qt/window_impl.h"
#include "include/cef_app.h"

namespace QtWebEngineCore {
// Exported by Qt WebEngine Core: the main function of its helper process.
int processMain(int argc, const char** argv);
}  // namespace QtWebEngineCore

namespace {

std::string SelfExecutablePath() {
  std::string path(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (n <= 0)
    return std::string();
  path.resize(static_cast<size_t>(n));
  return path;
}

// The argument vector handed to QApplication, which keeps pointers into it
// for the life of the application.
struct QtArgv {
  std::vector<std::string> storage;
  std::vector<char*> pointers;
  int argc = 0;
};

QtArgv& QtArguments() {
  static QtArgv args;
  return args;
}

// Qt takes Chromium switches only after "--webEngineArgs", and acts itself
// on its own options (-style, -qwindowtitle, ...) anywhere before. So Qt
// gets the program name, the marker, every switch of the process's command
// line as it was given, and then the switches that carry the start-up
// options (settings_qt.h), which win where the two name the same switch.
void BuildQtArguments(const CefMainArgs& args, const CefSettings& settings,
                      const cef_engine::StartupOptions& options) {
  QtArgv& qt = QtArguments();
  qt.storage.clear();
  qt.storage.push_back(args.argc > 0 && args.argv[0] ? args.argv[0] : "reelhaven");
  qt.storage.push_back("--webEngineArgs");
  for (int i = 1; i < args.argc; ++i) {
    if (!args.argv[i])
      continue;
    const std::string arg = args.argv[i];
    if (arg == "--")
      break;  // What follows is no switch.
    std::string name, value;
    if (settings.command_line_args_disabled ||
        !cef_engine::ParseSwitch(arg, &name, &value))
      continue;
    qt.storage.push_back(arg);
  }
  if (settings.remote_debugging_port > 0) {
    qt.storage.push_back("--remote-debugging-port=" +
                         std::to_string(settings.remote_debugging_port));
  }
  cef_engine::AppendChromiumSwitches(options, &qt.storage);
  qt.pointers.clear();
  for (std::string& s : qt.storage)
    qt.pointers.push_back(s.data());
  qt.pointers.push_back(nullptr);
  qt.argc = static_cast<int>(qt.storage.size());
}

bool IsSocket(int fd) {
  struct stat info;
  return fd >= 0 && fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

// A helper process is started by the browser process with its channel to
// it already open: the zygote on descriptor 3, any other helper on the
// descriptor its "--mojo-platform-channel-handle" names. Without one (the
// executable started by hand with a "--type=" switch) Chromium would wait
// for a parent forever or abort with a crash dump; end at once instead.
bool HasParentChannel(const std::string& type) {
  CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
  const std::string handle =
      line->GetSwitchValue("mojo-platform-channel-handle").ToString();
  if (!handle.empty()) {
    char* end = nullptr;
    const long fd = std::strtol(handle.c_str(), &end, 10);
    return end && *end == '\0' && fd >= 0 && fd < 65536 &&
           IsSocket(static_cast<int>(fd));
  }
  return type == "zygote" && IsSocket(3);
}

}  // namespace

void CefEnableHighDPISupport() {}

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  cef_engine::InitGlobalCommandLine(args.argc, args.argv);
  const std::string type = cef_engine::ProcessType(args.argc, args.argv);
  if (type.empty())
    return -1;
  if (!HasParentChannel(type)) {
    std::fprintf(stderr,
                 "--type=%s is for helper processes the browser starts itself\n",
                 type.c_str());
    return 1;
  }
  // A helper process of Chromium's: Qt WebEngine runs it to the end.
  static int helper_argc = args.argc;  // QCoreApplication keeps a reference.
  QCoreApplication helper(helper_argc, args.argv);
  return QtWebEngineCore::processMain(args.argc,
                                      const_cast<const char**>(args.argv));
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  if (cef_engine::ContextQt::Get())
    return false;
  cef_engine::InitGlobalCommandLine(args.argc, args.argv);
  if (application) {
    application->OnBeforeCommandLineProcessing(
        CefString(), CefCommandLine::GetGlobalCommandLine());
  }

  // Everything below must be in place before the QApplication exists.
  cef_engine::StartupOptions options = cef_engine::StartupOptions::Resolve(
      settings, CefCommandLine::GetGlobalCommandLine());
  if (!cef_engine::PrepareStartup(&options))
    return false;
  if (settings.no_sandbox)
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  // Window handles are X11 window ids, so Qt stays on its X11 platform.
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Every helper process is this executable (CefExecuteProcess above).
  const std::string helper = settings.browser_subprocess_path.empty()
                                 ? SelfExecutablePath()
                                 : settings.browser_subprocess_path.ToString();
  if (!helper.empty())
    qputenv("QTWEBENGINEPROCESS_PATH", QByteArray::fromStdString(helper));

  // Qt WebEngine lists its start-up parameters at info level; not ours to
  // print.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));

  BuildQtArguments(args, settings, options);
  QtArgv& qt = QtArguments();
  auto* app = new QApplication(qt.argc, qt.pointers.data());
  // The loop ends only through CefQuitMessageLoop, whatever windows exist.
  app->setQuitOnLastWindowClosed(false);
  // The X11 class of every window, matched by the desktop entry, whatever
  // name the executable was started under.
  QCoreApplication::setApplicationName(QStringLiteral("reelhaven"));
  QGuiApplication::setDesktopFileName(QStringLiteral("reelhaven"));

  QWebEngineProfile* profile = cef_engine::CreateProfile(options);
  QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                   &cef_engine::HandleDownloadRequest);
  cef_engine::InstallSubFrameErrorScript(profile);

  new cef_engine::ContextQt(app, profile, application);

  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      // Asynchronous, as the context becomes ready once the loop runs.
      QMetaObject::invokeMethod(
          app, [handler] { handler->OnContextInitialized(); },
          Qt::QueuedConnection);
    }
  }
  return true;
}

void CefRunMessageLoop() {
  if (cef_engine::ContextQt::Get())
    QApplication::exec();
}

void CefQuitMessageLoop() {
  // exit(), not quit(): quit() first asks every window to close, and a
  // window that refuses would cancel it.
  if (cef_engine::ContextQt::Get())
    QCoreApplication::exit(0);
}

void CefShutdown() {
  cef_engine::ContextQt* context = cef_engine::ContextQt::Get();
  if (!context)
    return;
  context->Shutdown();
  delete context;
  // Whatever was still open is gone with its widgets; drop the engine's
  // last references so that clients are released before the process ends.
  CefWindowImpl::ReleaseAllForShutdown();
  CefBrowserImpl::ReleaseAllForShutdown();
}

bool CefBrowserHost::CreateBrowser(const CefWindowInfo& window_info,
                                   CefRefPtr<CefClient> client,
                                   const CefString& url,
                                   const CefBrowserSettings& settings,
                                   CefRefPtr<CefDictionaryValue> extra_info,
                                   CefRefPtr<CefRequestContext> request_context) {
  CefRefPtr<CefBrowserImpl> browser = CefBrowserImpl::Create(
      client, CefBrowserImpl::Hosting::kNativeWindow, false);
  if (!browser)
    return false;
  QWidget* window = browser->view();
  window->setWindowTitle(cef_engine::ToQString(CefString(window_info.window_name)));
  if (window_info.width > 0 && window_info.height > 0) {
    window->setGeometry(window_info.x, window_info.y, window_info.width,
                        window_info.height);
  }
  browser->NotifyCreated();
  // Loading first gives the view its rendering child before the window is
  // mapped; added later, the child makes Qt replace the mapped X window.
  browser->LoadURL(url);
  window->show();
  window->activateWindow();
  return true;
}
