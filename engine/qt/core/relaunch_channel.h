// The channel between a second start of the browser process and the one
// already running on the same profile folder: a Unix socket in that folder,
// and the one message a second start sends over it. Plain POSIX, no Qt.

#ifndef ENGINE_QT_CORE_RELAUNCH_CHANNEL_H_
#define ENGINE_QT_CORE_RELAUNCH_CHANNEL_H_

#include <string>
#include <vector>

namespace cef_engine {

// A second start's command line (program name first) and working folder,
// and the activation token its launcher gave it (XDG_ACTIVATION_TOKEN: on
// Wayland, what lets the running client's window come forward; empty for
// none).
struct RelaunchMessage {
  std::vector<std::string> argv;
  std::string current_directory;
  std::string activation_token;
};

// Limits on the channel: a message past kMaxRelaunchBytes, or one that has
// not arrived whole kRelaunchReadTimeoutMs after its connection, is dropped
// unanswered. kRelaunchAnswerTimeoutMs bounds how long a second start waits
// for the running client's answer.
inline constexpr size_t kMaxRelaunchBytes = 64 * 1024;
inline constexpr int kRelaunchReadTimeoutMs = 2000;
inline constexpr int kRelaunchAnswerTimeoutMs = 5000;

// The bytes the running client answers once it has taken a start over.
inline constexpr char kRelaunchAnswer[] = "OK\n";

// The message as sent: a fixed header, then the working folder and each
// argument, every one ended by a NUL byte. With an activation token, a
// header of its own and the token after the working folder; without one,
// the message is the same as before tokens were carried.
std::string EncodeRelaunch(const RelaunchMessage& message);
// False, leaving `message` alone, for anything EncodeRelaunch could not
// have produced (wrong header, a missing end byte, no program name) or
// anything longer than kMaxRelaunchBytes.
bool DecodeRelaunch(const std::string& bytes, RelaunchMessage* message);

// The socket's path in `folder`.
std::string RelaunchSocketPath(const std::string& folder);

// For the process that holds the folder's lock: replaces whatever is at
// the socket's path (a socket left by a client that crashed is never
// trusted) with a new listening socket, readable and writable by this user
// alone. Returns its descriptor (non-blocking, close-on-exec), or -1 with
// `error` set.
int ListenForRelaunch(const std::string& folder, std::string* error);

// For a process that found the folder locked: hands `message` to the
// client listening in `folder` and waits for its answer. True once the
// client has answered; false, with `error` set, if nobody listens, the
// listener is another user, or it does not answer in time.
bool SendRelaunch(const std::string& folder,
                  const RelaunchMessage& message,
                  std::string* error);

// The user id of the peer of a connected Unix socket, or -1.
long PeerUserId(int fd);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_RELAUNCH_CHANNEL_H_
