// The start-up gate (startup_gate.h): CefSettings fields (and their
// switches) checked and mapped onto Qt's environment and Chromium's own
// switches.

#include "engine/qt/process/startup_gate.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QtGlobal>

#include "engine/common/blink_features.h"
#include "engine/common/startup_options.h"
#include "engine/qt/core/relaunch_channel.h"
#include "engine/qt/process/profile.h"
#include "engine/qt/process/window_system_gate.h"
#include "engine/qt/process/x11_display_check.h"
#include "include/internal/cef_types.h"

namespace cef_engine {

namespace {

void Complain(const std::string& line) {
  std::fprintf(stderr, "reelhaven: %s\n", line.c_str());
}

// Qt WebEngine's Chromium writes its log to stderr whatever "--log-file"
// says (measured: the switch reaches it, and no file appears). So the
// file becomes this process's stderr, which every helper process inherits:
// Chromium's log from all of them, and Qt's own messages, go there. Appends,
// as CEF does; readable by the user alone, since the log names the pages
// visited.
void RedirectLogTo(const std::string& path) {
  const int fd =
      open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) {
    Complain("cannot write the log file \"" + path + "\" (" +
             std::strerror(errno) + "); logging to stderr");
    return;
  }
  std::fflush(stderr);
  dup2(fd, STDERR_FILENO);
  close(fd);
}

// This process's command line and working folder, to the client that
// holds `folder`.
bool HandStartToRunningClient(const std::string& folder,
                              const CefMainArgs& args,
                              std::string* error) {
  RelaunchMessage message;
  message.argv.push_back(args.argc > 0 && args.argv[0] ? args.argv[0]
                                                       : "reelhaven");
  for (int i = 1; i < args.argc; ++i) {
    if (args.argv[i])
      message.argv.push_back(args.argv[i]);
  }
  char cwd[4096];
  if (getcwd(cwd, sizeof(cwd)))
    message.current_directory = cwd;
  // The launcher's leave to bring a window forward (Wayland's
  // xdg-activation) is this start's; the running client uses it for the
  // window it brings back.
  if (const char* token = std::getenv("XDG_ACTIVATION_TOKEN"))
    message.activation_token = token;
  if (!SendRelaunch(folder, message, error)) {
    *error = "could not hand this start to it: " + *error;
    return false;
  }
  return true;
}

}  // namespace

bool PrepareStartup(StartupOptions* options,
                    const CefMainArgs& args,
                    int* exit_code) {
  *exit_code = CEF_RESULT_CODE_NORMAL_EXIT;
  for (const std::string& problem : options->problems)
    Complain(problem);

  std::string problem;
  if (!SelectWindowSystem(&problem)) {
    Complain(problem);
    return false;
  }
  HandleX11ConnectionLoss();
  if (!ClaimCacheFolder(options, &problem)) {
    // One client per profile folder: the running one takes this start over.
    std::string not_handed;
    if (HandStartToRunningClient(options->cache_path, args, &not_handed)) {
      *exit_code = CEF_RESULT_CODE_NORMAL_EXIT_PROCESS_NOTIFIED;
      return false;
    }
    Complain(problem + "; " + not_handed);
    *exit_code = CEF_RESULT_CODE_PROFILE_IN_USE;
    return false;
  }

  // After the checks above, whose lines belong on the terminal.
  if (!options->log_file.empty() &&
      options->log_severity != LOGSEVERITY_DISABLE) {
    RedirectLogTo(options->log_file);
  }

  // Chromium's own device scale factor has no effect under Qt, which draws
  // the page at the scale of the window it is in: scaling the whole
  // toolkit scales both, and the page's devicePixelRatio follows.
  if (!options->device_scale_factor.empty()) {
    qputenv("QT_SCALE_FACTOR",
            QByteArray::fromStdString(options->device_scale_factor));
  }
  return true;
}

void AppendChromiumSwitches(const StartupOptions& options,
                            std::vector<std::string>* arguments) {
  if (!options.locale.empty())
    arguments->push_back("--lang=" + options.locale);

  // Chromium's levels: 0 info, 1 warning, 2 error, 3 fatal; verbose is
  // info plus --v.
  const char* level = nullptr;
  switch (options.log_severity) {
    case LOGSEVERITY_VERBOSE:
      arguments->push_back("--v=1");
      level = "0";
      break;
    case LOGSEVERITY_INFO:
      level = "0";
      break;
    case LOGSEVERITY_WARNING:
      level = "1";
      break;
    case LOGSEVERITY_ERROR:
      level = "2";
      break;
    case LOGSEVERITY_FATAL:
      level = "3";
      break;
    case LOGSEVERITY_DISABLE:
      // Qt WebEngine ignores --disable-logging (measured: errors still
      // reach stderr), and Chromium caps the level at fatal: only the line
      // of a fatal error, which ends the process, remains.
      level = "3";
      break;
    case LOGSEVERITY_DEFAULT:
      break;
  }
  // Without --enable-logging Qt WebEngine keeps Chromium at errors only,
  // whatever the level says (measured).
  if (level) {
    arguments->push_back("--enable-logging=stderr");
    arguments->push_back(std::string("--log-level=") + level);
  }

  // Qt WebEngine has no picture-in-picture window, yet Blink tells pages
  // that it has one (document.pictureInPictureEnabled) and every request
  // then fails: players draw a button that does nothing. Without the
  // feature, pages see no such API and offer none; the engine's own, with
  // the client's small window, is given to main frames where it can work
  // (browser/picture_in_picture.h).
  DisableBlinkFeature("PictureInPictureAPI", arguments);
  // Chromium's own player on the desktop's media controls (MPRIS, which
  // comes and goes with this feature) cannot name the client's desktop
  // entry; the engine's player (media/mpris_player.h) stands in for it,
  // and one player is all the desktop may see.
  DisableChromiumFeature("HardwareMediaKeyHandling", arguments);
}

}  // namespace cef_engine
