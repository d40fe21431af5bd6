// Owns the mapping of CefSettings fields (and their switches) onto Qt's
// environment and Chromium's own switches.

#include "engine/qt/process/settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QByteArray>
#include <QtGlobal>

#include "engine/common/blink_features.h"
#include "engine/common/startup_options.h"
#include "engine/qt/process/profile.h"
#include "engine/qt/process/x11_display_check.h"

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
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC,
                      0600);
  if (fd < 0) {
    Complain("cannot write the log file \"" + path + "\" (" +
             std::strerror(errno) + "); logging to stderr");
    return;
  }
  std::fflush(stderr);
  dup2(fd, STDERR_FILENO);
  close(fd);
}

}  // namespace

bool PrepareStartup(StartupOptions* options) {
  for (const std::string& problem : options->problems)
    Complain(problem);

  std::string problem;
  if (!CanOpenX11Display(&problem)) {
    Complain(problem);
    return false;
  }
  HandleX11ConnectionLoss();
  if (!ClaimCacheFolder(options, &problem)) {
    Complain(problem);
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
  // feature, pages see no such API and offer none.
  DisableBlinkFeature("PictureInPictureAPI", arguments);
}

}  // namespace cef_engine
