// Decides whether Chromium's sandbox runs.

#include "engine/qt/process/sandbox.h"

#include <sched.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cef_engine {

bool ChromiumSandboxCanRun(std::string* why_not) {
  // Chromium ends the process rather than start its sandbox as root.
  if (getuid() == 0 || geteuid() == 0) {
    *why_not = "running as root";
    return false;
  }
  // What Chromium does for its sandboxed zygote, tried in a child that
  // ends at once: a new user namespace, and inside it new PID and network
  // namespaces. (A kernel that allows the first but not the others, as a
  // security module may, gives Chromium no namespace sandbox either.)
  const pid_t child = fork();
  if (child < 0) {
    *why_not = std::string("cannot try a user namespace (fork: ") +
               std::strerror(errno) + ")";
    return false;
  }
  if (child == 0) {
    if (unshare(CLONE_NEWUSER) != 0)
      _exit(10 + errno % 200);
    if (unshare(CLONE_NEWPID | CLONE_NEWNET) != 0)
      _exit(10 + errno % 200);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) {
      *why_not = std::string("cannot try a user namespace (waitpid: ") +
                 std::strerror(errno) + ")";
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
    return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) >= 10) {
    *why_not = std::string("the kernel gives this user no namespaces (") +
               std::strerror(WEXITSTATUS(status) - 10) + ")";
  } else {
    *why_not = "the kernel gives this user no namespaces";
  }
  return false;
}

bool ChromiumRunsWithoutSandbox(bool no_sandbox) {
  if (no_sandbox)
    return true;
  std::string why_not;
  if (ChromiumSandboxCanRun(&why_not))
    return false;
  std::fprintf(stderr, "reelhaven: %s: pages run without Chromium's sandbox\n",
               why_not.c_str());
  std::fflush(stderr);
  return true;
}

}  // namespace cef_engine
