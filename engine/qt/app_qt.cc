// The browser process's entry points: start-up in four stages (the
// command line and switches, platform integration, the profile, the first
// window), the message loop and shutdown. Helper processes start in
// helper_process.cc; browsers are made in browser_factory.cc.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <string>

#include <QApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QWebEngineProfile>

#include "engine/common/command_line_impl.h"
#include "engine/common/startup_options.h"
#include "engine/qt/browser/clipboard_write.h"
#include "engine/qt/browser/gesture_origin.h"
#include "engine/qt/browser/media_session.h"
#include "engine/qt/browser/picture_in_picture.h"
#include "engine/qt/browser/screen_wake_lock.h"
#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/browser/user_activation.h"
#include "engine/qt/browser/video_playback.h"
#include "engine/qt/browser/widevine_request.h"
#include "engine/qt/media/picture_in_picture_room.h"
#include "engine/qt/core/relaunch_channel.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/downloads/automatic_downloads.h"
#include "engine/qt/downloads/download_manager.h"
#include "engine/qt/media/fullscreen_controller.h"
#include "engine/qt/media/play_pause_key.h"
#include "engine/qt/process/accessibility_status.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/process/drawing_path.h"
#include "engine/qt/process/profile.h"
#include "engine/qt/process/profile_qt.h"
#include "engine/qt/resource_bundle_impl.h"
#include "engine/qt/process/qt_arguments.h"
#include "engine/qt/process/relaunch_listener.h"
#include "engine/qt/process/sandbox.h"
#include "engine/qt/process/session_end_signals.h"
#include "engine/qt/process/startup_gate.h"
#include "engine/qt/process/translations.h"
#include "engine/qt/process/x11_display_check.h"
#include "engine/qt/prompts/desktop_notifications.h"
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

// What the last CefInitialize that answered false ended with.
int g_exit_code = CEF_RESULT_CODE_NORMAL_EXIT;

// What the command line stage settles for the stages after it.
struct Startup {
  cef_engine::StartupOptions options;
  // The socket later starts on the profile folder hand their command lines
  // over through; -1 for none. Owned until the first-window stage.
  int relaunch_fd = -1;
};

// Stage 1, the command line and switches: CEF's global command line, the
// application's say on it, the start-up options and the start-up gate
// (display, cache folder, a start handed to the running client), and the
// QApplication with Qt's arguments. False when the process cannot start
// (g_exit_code says how it ends).
bool ReadCommandLine(const CefMainArgs& args,
                     const CefSettings& settings,
                     CefRefPtr<CefApp> application,
                     Startup* startup) {
  cef_engine::InitGlobalCommandLine(args.argc, args.argv);
  if (application) {
    application->OnBeforeCommandLineProcessing(
        CefString(), CefCommandLine::GetGlobalCommandLine());
  }
  // Everything below must be in place before the QApplication exists.
  startup->options = cef_engine::StartupOptions::Resolve(
      settings, CefCommandLine::GetGlobalCommandLine());
  cef_engine::StartupOptions& options = startup->options;
  if (!cef_engine::PrepareStartup(&options, args, &g_exit_code))
    return false;
  // Later starts on this profile folder hand their command lines over
  // through this socket. Bound here, while no other thread exists to
  // create files under the umask it sets. Without it, later starts end
  // as before, saying the folder is in use.
  if (!options.cache_path.empty()) {
    std::string problem;
    startup->relaunch_fd =
        cef_engine::ListenForRelaunch(options.cache_path, &problem);
    if (startup->relaunch_fd < 0) {
      std::fprintf(stderr,
                   "reelhaven: cannot listen for later starts in \"%s\" "
                   "(%s)\n",
                   options.cache_path.c_str(), problem.c_str());
    }
  }
  const bool no_sandbox =
      cef_engine::ChromiumRunsWithoutSandbox(settings.no_sandbox);
  // Every helper process is this executable (CefExecuteProcess above).
  const std::string helper = settings.browser_subprocess_path.empty()
                                 ? SelfExecutablePath()
                                 : settings.browser_subprocess_path.ToString();
  if (!helper.empty())
    qputenv("QTWEBENGINEPROCESS_PATH", QByteArray::fromStdString(helper));
  // Qt WebEngine lists its start-up parameters at info level; not ours to
  // print.
  QLoggingCategory::setFilterRules(
      QStringLiteral("qt.webenginecontext.info=false"));
  cef_engine::QtArguments& qt =
      cef_engine::QtArguments::Build(args, settings, options, no_sandbox);
  auto* app = new QApplication(qt.argc, qt.pointers.data());
  cef_engine::InitTranslationResources();
  cef_engine::InstallTranslations(options.locale);
  // The loop ends only through CefQuitMessageLoop, whatever windows exist.
  app->setQuitOnLastWindowClosed(false);
  return true;
}

// Stage 2, platform integration, before the first profile, which starts
// Chromium: the window class the desktop knows the client by, the
// accessibility tree, the drawing path, and the input the engine watches
// in every window (the user's gestures, the play key).
void IntegratePlatform() {
  // The X11 class of every window, matched by the desktop entry, whatever
  // name the executable was started under.
  QCoreApplication::setApplicationName(QStringLiteral("reelhaven"));
  QGuiApplication::setDesktopFileName(QStringLiteral("reelhaven"));
  cef_engine::EnableWebAccessibilityIfWanted();
  // Qt WebEngine settles how it draws with the first profile.
  cef_engine::ChooseDrawingPath();
  cef_engine::UserActivation::Install();
  cef_engine::PlayPauseKey::Install();
}

// Stage 3, the profile every browser shares, with what it owns: the
// engine's scripts in every page, its downloads and its notifications.
cef_engine::ProfileQt* MakeProfile(const cef_engine::StartupOptions& options) {
  // Chromium takes the product's name, which a sound mixer shows for the
  // client's audio streams, from the application's name when it starts,
  // which the first profile makes it do. Qt's default profile (off the
  // record: it writes nothing) starts it under "Reelhaven"; the X11 class,
  // and the data folder where Qt puts an on-disk profile's start-up
  // preferences (the desktop entry's profile folder), keep the lower-case
  // name.
  QCoreApplication::setApplicationName(QStringLiteral("Reelhaven"));
  QWebEngineProfile::defaultProfile();
  QCoreApplication::setApplicationName(QStringLiteral("reelhaven"));
  auto* profile = new cef_engine::ProfileQt(cef_engine::CreateProfile(options));
  QWebEngineProfile* web = profile->web_profile();
  cef_engine::InstallSubFrameErrorScript(web);
  cef_engine::InstallGestureOriginScript(web);
  cef_engine::InstallClipboardWriteScript(web);
  cef_engine::InstallVideoPlaybackScript(web);
  cef_engine::InstallScreenWakeLockScripts(web);
  cef_engine::InstallMediaSessionScripts(web);
  cef_engine::InstallPictureInPictureScripts(
      web, cef_engine::PictureInPictureRoom::Offered());
  cef_engine::InstallWidevineRequestScripts(web);
  auto* downloads = new cef_engine::DownloadManager(profile);
  downloads->set_gate(new cef_engine::AutomaticDownloads(downloads));
  profile->set_downloads(downloads);
  // Pages' notifications go to the desktop.
  profile->set_notifications(new cef_engine::DesktopNotifications(web));
  return profile;
}

// Stage 4, the first window: the context is made, and the application
// hears it is ready (and makes its first window) once the loop runs; from
// then on later starts on the profile folder are heard.
void HandOverToApplication(QApplication* app,
                           cef_engine::ProfileQt* profile,
                           CefRefPtr<CefApp> application,
                           Startup* startup) {
  auto* context = new cef_engine::ContextQt(app, profile, application);
  cef_engine::ShutDownOnDisplayLoss(context);
  int relaunch_fd = startup->relaunch_fd;
  startup->relaunch_fd = -1;
  CefRefPtr<CefBrowserProcessHandler> handler =
      application ? application->GetBrowserProcessHandler() : nullptr;
  if (handler) {
    // Asynchronous, as the context becomes ready once the loop runs.
    // Later starts are heard only from then on; until then the kernel
    // keeps them waiting.
    const std::string socket_path =
        relaunch_fd >= 0
            ? cef_engine::RelaunchSocketPath(startup->options.cache_path)
            : std::string();
    QMetaObject::invokeMethod(
        app,
        [handler, relaunch_fd, socket_path, app] {
          handler->OnContextInitialized();
          if (relaunch_fd >= 0) {
            new cef_engine::RelaunchListener(relaunch_fd, socket_path, handler,
                                             app);
          }
        },
        Qt::QueuedConnection);
    return;
  }
  // Nobody to hand a later start to: the socket goes, and later starts say
  // the folder is in use.
  if (relaunch_fd >= 0) {
    unlink(cef_engine::RelaunchSocketPath(startup->options.cache_path).c_str());
    close(relaunch_fd);
  }
}

}  // namespace

void CefEnableHighDPISupport() {}

int CefGetExitCode() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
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
  Startup startup;
  if (!ReadCommandLine(args, settings, application, &startup))
    return false;
  IntegratePlatform();
  cef_engine::ProfileQt* profile = MakeProfile(startup.options);
  if (startup.options.start_fullscreen)
    cef_engine::FullscreenController::StartNextWindowFullscreen();
  HandOverToApplication(qApp, profile, application, &startup);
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
  cef_engine::ShutDownOnDisplayLoss(nullptr);
  context->Shutdown();
  delete context;
  // A run ended from the terminal ends with the code a shell expects,
  // now that everything is stored and released.
  const int forced_exit_code = cef_engine::SessionEndSignals::ForcedExitCode();
  if (forced_exit_code >= 0)
    std::exit(forced_exit_code);
}
