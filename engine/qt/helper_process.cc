// Helper processes: the renderer, GPU, zygote and utility processes
// Chromium starts from this same executable, run to their end by Qt
// WebEngine (CefExecuteProcess).

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include <string>

#include <QCoreApplication>

#include "engine/common/command_line_impl.h"
#include "include/cef_app.h"

namespace QtWebEngineCore {
// Exported by Qt WebEngine Core: the main function of its helper process.
int processMain(int argc, const char** argv);
}  // namespace QtWebEngineCore

namespace {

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

