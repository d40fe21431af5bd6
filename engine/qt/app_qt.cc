// The browser process's entry points: start-up (settings, Qt's arguments,
// the profile, the context), the message loop and shutdown. Helper
// processes start in helper_process.cc; browsers are made in
// browser_factory.cc.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

#include <QApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

#include "engine/common/command_line_impl.h"
#include "engine/common/startup_options.h"
#include "engine/qt/browser/gesture_origin.h"
#include "engine/qt/browser/screen_wake_lock.h"
#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/browser/video_playback.h"
#include "engine/qt/builtin/desktop_notifications.h"
#include "engine/qt/builtin/play_pause_key.h"
#include "engine/qt/core/relaunch_channel.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/handlers/download_impl.h"
#include "engine/qt/process/accessibility_status.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/process/drawing_path.h"
#include "engine/qt/process/profile.h"
#include "engine/qt/process/sandbox.h"
#include "engine/qt/process/relaunch_listener.h"
#include "engine/qt/process/session_end_signals.h"
#include "engine/qt/process/startup_gate.h"
#include "include/cef_app.h"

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
// options (startup_gate.h), which win where the two name the same switch.
void BuildQtArguments(const CefMainArgs& args, const CefSettings& settings,
                      const cef_engine::StartupOptions& options,
                      bool no_sandbox) {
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
  if (no_sandbox)
    qt.storage.push_back("--no-sandbox");
  qt.pointers.clear();
  for (std::string& s : qt.storage)
    qt.pointers.push_back(s.data());
  qt.pointers.push_back(nullptr);
  qt.argc = static_cast<int>(qt.storage.size());
}

// What the last CefInitialize that answered false ended with.
int g_exit_code = CEF_RESULT_CODE_NORMAL_EXIT;

}  // namespace

void CefEnableHighDPISupport() {}

int CefGetExitCode() {
  return g_exit_code;
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (cef_engine::ContextQt::Get())
    return false;
  cef_engine::BindUiThread();
  cef_engine::InitGlobalCommandLine(args.argc, args.argv);
  if (application) {
    application->OnBeforeCommandLineProcessing(
        CefString(), CefCommandLine::GetGlobalCommandLine());
  }

  // Everything below must be in place before the QApplication exists.
  cef_engine::StartupOptions options = cef_engine::StartupOptions::Resolve(
      settings, CefCommandLine::GetGlobalCommandLine());
  if (!cef_engine::PrepareStartup(&options, args, &g_exit_code))
    return false;
  // Later starts on this profile folder hand their command lines over
  // through this socket. Bound here, while no other thread exists to
  // create files under the umask it sets. Without it, later starts end
  // as before, saying the folder is in use.
  int relaunch_fd = -1;
  if (!options.cache_path.empty()) {
    std::string problem;
    relaunch_fd = cef_engine::ListenForRelaunch(options.cache_path, &problem);
    if (relaunch_fd < 0) {
      std::fprintf(stderr,
                   "reelhaven: cannot listen for later starts in \"%s\" "
                   "(%s)\n",
                   options.cache_path.c_str(), problem.c_str());
    }
  }
  const bool no_sandbox =
      cef_engine::ChromiumRunsWithoutSandbox(settings.no_sandbox);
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

  BuildQtArguments(args, settings, options, no_sandbox);
  QtArgv& qt = QtArguments();
  auto* app = new QApplication(qt.argc, qt.pointers.data());
  // The loop ends only through CefQuitMessageLoop, whatever windows exist.
  app->setQuitOnLastWindowClosed(false);
  // The X11 class of every window, matched by the desktop entry, whatever
  // name the executable was started under.
  QCoreApplication::setApplicationName(QStringLiteral("reelhaven"));
  QGuiApplication::setDesktopFileName(QStringLiteral("reelhaven"));

  // Before the first profile, which starts Chromium.
  cef_engine::EnableWebAccessibilityIfWanted();

  // Before the first profile: Qt WebEngine settles how it draws then.
  cef_engine::ChooseDrawingPath();
  // Chromium takes the product's name, which the desktop's media controls
  // show, from the application's name when it starts, which the first
  // profile makes it do. Qt's default profile (off the record: it writes
  // nothing) starts it under "Reelhaven"; the X11 class, and the data
  // folder where Qt puts an on-disk profile's start-up preferences (the
  // desktop entry's profile folder), keep the lower-case name.
  QCoreApplication::setApplicationName(QStringLiteral("Reelhaven"));
  QWebEngineProfile::defaultProfile();
  QCoreApplication::setApplicationName(QStringLiteral("reelhaven"));
  QWebEngineProfile* profile = cef_engine::CreateProfile(options);
  QObject::connect(profile, &QWebEngineProfile::downloadRequested, profile,
                   &cef_engine::HandleDownloadRequest);
  cef_engine::InstallSubFrameErrorScript(profile);
  cef_engine::InstallGestureOriginScript(profile);
  cef_engine::InstallVideoPlaybackScript(profile);
  cef_engine::InstallScreenWakeLockScripts(profile);
  // Pages' notifications go to the desktop; a child of the profile.
  new cef_engine::DesktopNotifications(profile);
  cef_engine::PlayPauseKey::Install();

  new cef_engine::ContextQt(app, profile, application);

  if (application) {
    if (CefRefPtr<CefBrowserProcessHandler> handler =
            application->GetBrowserProcessHandler()) {
      // Asynchronous, as the context becomes ready once the loop runs.
      // Later starts are heard only from then on; until then the kernel
      // keeps them waiting.
      const std::string socket_path =
          relaunch_fd >= 0 ? cef_engine::RelaunchSocketPath(options.cache_path)
                           : std::string();
      QMetaObject::invokeMethod(
          app,
          [handler, relaunch_fd, socket_path, app] {
            handler->OnContextInitialized();
            if (relaunch_fd >= 0) {
              new cef_engine::RelaunchListener(relaunch_fd, socket_path,
                                               handler, app);
            }
          },
          Qt::QueuedConnection);
      relaunch_fd = -1;
    }
  }
  // Nobody to hand a later start to: the socket goes, and later starts say
  // the folder is in use.
  if (relaunch_fd >= 0) {
    unlink(cef_engine::RelaunchSocketPath(options.cache_path).c_str());
    close(relaunch_fd);
  }
  return true;
}

void CefRunMessageLoop() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (!cef_engine::ContextQt::Get())
    return;
  // Here, as Chromium's start (with the profile) has reset these signals.
  cef_engine::SessionEndSignals::Install();
  QApplication::exec();
}

void CefQuitMessageLoop() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  // exit(), not quit(): quit() first asks every window to close, and a
  // window that refuses would cancel it.
  if (cef_engine::ContextQt::Get())
    QCoreApplication::exit(0);
}

void CefShutdown() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  cef_engine::ContextQt* context = cef_engine::ContextQt::Get();
  if (!context)
    return;
  // Everything in the order ContextQt documents.
  context->Shutdown();
  delete context;
  // A run ended from the terminal ends with the code a shell expects,
  // now that everything is stored and released.
  const int forced_exit_code = cef_engine::SessionEndSignals::ForcedExitCode();
  if (forced_exit_code >= 0)
    std::exit(forced_exit_code);
}
