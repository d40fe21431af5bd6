// Helper processes: the zygote, renderer, utility (and any other) processes
// Chromium starts from this same executable, run to their end by Qt
// WebEngine (CefExecuteProcess), told apart from the executable started by
// hand with a helper's switch.
//
// How Chromium (the one inside Qt WebEngine 6.4, on Linux) starts the
// helpers of this executable, as seen with strace on the client:
//  - two zygotes ("--type=zygote", one with "--no-zygote-sandbox"), each
//    with its socket pair to the browser on descriptor 3 and the sandbox
//    IPC socket on 4; with Chromium's sandbox on, the sandboxed one starts
//    in user, PID and network namespaces of its own, with the same
//    descriptors, and forks the zygote proper that renderers come from;
//  - renderers are forked from a zygote and never come through main();
//    GPU and network run inside the browser process;
//  - every other helper, such as "--type=utility" with
//    "--utility-sub-type=audio.mojom.AudioService" or
//    "video_capture.mojom.VideoCaptureService", is started directly by the
//    browser with its Mojo channel on descriptor 5: Chromium's global
//    descriptor for that channel (key 2 above the base descriptor 3),
//    which the child looks up by that fixed number, so no switch names it.
//    (Its "--shared-files" lists further mapped files, such as the locale
//    pack on 204; none is the channel.)
//  - a launcher may instead name the channel's descriptor with
//    "--mojo-platform-channel-handle=N".
// Each of these channels is a Unix socket the browser made for the child.
// Started by hand, the executable has none of them (a shell leaves 0-2
// open), and Chromium would then wait forever for a parent or abort with a
// crash dump; such a process ends at once instead.

#include <sys/socket.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QCoreApplication>

#include "engine/common/command_line_impl.h"
#include "include/cef_app.h"
#include "include/cef_command_line.h"

namespace QtWebEngineCore {
// Exported by Qt WebEngine Core: the main function of its helper process.
int processMain(int argc, const char** argv);
}  // namespace QtWebEngineCore

namespace {

// Where Chromium puts the channel of a helper it starts itself.
constexpr int kZygoteChannelDescriptor = 3;
constexpr int kMojoChannelDescriptor = 5;

bool IsUnixSocket(int fd) {
  if (fd < 0)
    return false;
  int domain = 0;
  socklen_t size = sizeof(domain);
  return getsockopt(fd, SOL_SOCKET, SO_DOMAIN, &domain, &size) == 0 &&
         domain == AF_UNIX;
}

bool HasParentChannel(const std::string& type) {
  if (type == "zygote")
    return IsUnixSocket(kZygoteChannelDescriptor);
  CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine();
  if (line->HasSwitch("mojo-platform-channel-handle")) {
    const std::string handle =
        line->GetSwitchValue("mojo-platform-channel-handle").ToString();
    char* end = nullptr;
    const long fd = std::strtol(handle.c_str(), &end, 10);
    return !handle.empty() && end && *end == '\0' && fd >= 0 && fd < 65536 &&
           IsUnixSocket(static_cast<int>(fd));
  }
  return IsUnixSocket(kMojoChannelDescriptor);
}

}  // namespace

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  cef_engine::InitGlobalCommandLine(args.argc, args.argv);
  const std::string type = cef_engine::ProcessType(args.argc, args.argv);
  if (type.empty())
    return -1;
  if (!HasParentChannel(type)) {
    std::fprintf(
        stderr, "--type=%s is for helper processes the browser starts itself\n",
        type.c_str());
    return 1;
  }
  // A helper process of Chromium's: Qt WebEngine runs it to the end.
  static int helper_argc = args.argc;  // QCoreApplication keeps a reference.
  QCoreApplication helper(helper_argc, args.argv);
  return QtWebEngineCore::processMain(args.argc,
                                      const_cast<const char**>(args.argv));
}
