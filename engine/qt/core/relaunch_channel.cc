// Owns the relaunch socket's place, its permissions, the peer checks on
// both ends and the message format.

#include "engine/qt/core/relaunch_channel.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace cef_engine {

namespace {

constexpr char kSocketName[] = "reelhaven.socket";
// Name the formats (kTokenHeader: with an activation token); a message
// from anything else fails to decode.
constexpr char kHeader[] = "reelhaven-relaunch-1";
constexpr char kTokenHeader[] = "reelhaven-relaunch-2";
// A client that has just taken the lock binds its socket at once; a
// second start made in that instant retries this long before giving up.
constexpr int kConnectRetryMs = 2000;

// The address of `path`. Paths too long for sun_path are reached through
// the folder's descriptor (/proc/self/fd/N/<name>), which `folder_fd`
// receives and the caller closes.
bool AddressFor(const std::string& folder,
                sockaddr_un* address,
                int* folder_fd) {
  *folder_fd = -1;
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  std::string path = RelaunchSocketPath(folder);
  if (path.size() >= sizeof(address->sun_path)) {
    *folder_fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (*folder_fd < 0)
      return false;
    path = "/proc/self/fd/" + std::to_string(*folder_fd) + "/" + kSocketName;
    if (path.size() >= sizeof(address->sun_path))
      return false;
  }
  std::memcpy(address->sun_path, path.c_str(), path.size() + 1);
  return true;
}

int MillisecondsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits for `events` on `fd` until `deadline`; false on timeout or error.
bool WaitFor(int fd,
             short events,
             std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    pollfd entry = {fd, events, 0};
    const int n = poll(&entry, 1, MillisecondsLeft(deadline));
    if (n > 0)
      return true;
    if (n == 0 || errno != EINTR)
      return false;
  }
}

}  // namespace

std::string EncodeRelaunch(const RelaunchMessage& message) {
  const bool token = !message.activation_token.empty();
  // With its NUL.
  std::string bytes = token ? std::string(kTokenHeader, sizeof(kTokenHeader))
                            : std::string(kHeader, sizeof(kHeader));
  bytes += message.current_directory;
  bytes.push_back('\0');
  if (token) {
    bytes += message.activation_token;
    bytes.push_back('\0');
  }
  for (const std::string& arg : message.argv) {
    bytes += arg;
    bytes.push_back('\0');
  }
  return bytes;
}

bool DecodeRelaunch(const std::string& bytes, RelaunchMessage* message) {
  if (bytes.size() > kMaxRelaunchBytes || bytes.empty() || bytes.back() != '\0')
    return false;
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find('\0', start);
    parts.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  // Header, working folder, the token (its header says so), program name
  // at least; a token is never empty.
  const bool token = !parts.empty() && parts[0] == kTokenHeader;
  const size_t first_argument = token ? 3 : 2;
  if (parts.size() <= first_argument || (!token && parts[0] != kHeader) ||
      (token && parts[2].empty()))
    return false;
  message->current_directory = parts[1];
  message->activation_token = token ? parts[2] : std::string();
  message->argv.assign(parts.begin() + first_argument, parts.end());
  return true;
}

std::string RelaunchSocketPath(const std::string& folder) {
  return folder + "/" + kSocketName;
}

long PeerUserId(int fd) {
  ucred credentials = {};
  socklen_t length = sizeof(credentials);
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
      length != sizeof(credentials))
    return -1;
  return static_cast<long>(credentials.uid);
}

int ListenForRelaunch(const std::string& folder, std::string* error) {
  sockaddr_un address;
  int folder_fd = -1;
  if (!AddressFor(folder, &address, &folder_fd)) {
    *error = "cannot reach the cache folder for its socket";
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  bool ok = fd >= 0;
  if (ok) {
    // Only ever replaced, never connected to: whatever is there is left
    // from a client that ended without removing it, since this process
    // holds the lock.
    unlink(address.sun_path);
    // The socket file gets its mode from the socket and the umask; both
    // keep it the user's alone from the moment it exists.
    fchmod(fd, 0600);
    const mode_t old_mask = umask(0177);
    ok = bind(fd, reinterpret_cast<const sockaddr*>(&address),
              sizeof(address)) == 0;
    umask(old_mask);
    ok = ok && chmod(address.sun_path, 0600) == 0 && listen(fd, 8) == 0;
  }
  if (!ok) {
    *error = std::strerror(errno);
    if (fd >= 0)
      close(fd);
  }
  if (folder_fd >= 0)
    close(folder_fd);
  return ok ? fd : -1;
}

bool SendRelaunch(const std::string& folder,
                  const RelaunchMessage& message,
                  std::string* error) {
  const std::string bytes = EncodeRelaunch(message);
  if (bytes.size() > kMaxRelaunchBytes) {
    *error = "the command line is too long to hand over";
    return false;
  }
  sockaddr_un address;
  int folder_fd = -1;
  if (!AddressFor(folder, &address, &folder_fd)) {
    *error = "cannot reach the cache folder's socket";
    return false;
  }
  const auto connect_deadline = std::chrono::steady_clock::now() +
                                std::chrono::milliseconds(kConnectRetryMs);
  int fd = -1;
  for (;;) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address),
                           sizeof(address)) == 0)
      break;
    const int connect_errno = errno;
    if (fd >= 0)
      close(fd);
    fd = -1;
    const bool may_appear =
        connect_errno == ENOENT || connect_errno == ECONNREFUSED;
    if (!may_appear || MillisecondsLeft(connect_deadline) == 0) {
      *error =
          std::string("cannot reach it (") + std::strerror(connect_errno) + ")";
      break;
    }
    poll(nullptr, 0, 50);  // The listener is being set up: try again.
  }
  if (folder_fd >= 0)
    close(folder_fd);
  if (fd < 0)
    return false;

  bool ok = false;
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(kRelaunchAnswerTimeoutMs);
  if (PeerUserId(fd) != static_cast<long>(geteuid())) {
    *error = "its socket belongs to another user";
  } else {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    size_t sent = 0;
    while (sent < bytes.size() && WaitFor(fd, POLLOUT, deadline)) {
      const ssize_t n =
          send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n < 0 && errno != EAGAIN && errno != EINTR)
        break;
      if (n > 0)
        sent += static_cast<size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    std::string answer;
    const size_t expected = std::strlen(kRelaunchAnswer);
    while (sent == bytes.size() && answer.size() < expected &&
           WaitFor(fd, POLLIN, deadline)) {
      char buffer[8];
      const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
        break;
      if (n > 0)
        answer.append(buffer, static_cast<size_t>(n));
    }
    ok = answer == kRelaunchAnswer;
    if (!ok)
      *error = "it did not answer";
  }
  close(fd);
  return ok;
}

}  // namespace cef_engine
