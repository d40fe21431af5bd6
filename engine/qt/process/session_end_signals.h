// The end of the session sent as a signal: SIGTERM and SIGHUP (the desktop
// session or the terminal going away) and SIGINT (the terminal's Ctrl-C).

#ifndef ENGINE_QT_PROCESS_SESSION_END_SIGNALS_H_
#define ENGINE_QT_PROCESS_SESSION_END_SIGNALS_H_

namespace cef_engine {

// Browser process only, UI thread.
//
// The first of these signals ends the run in order, as CefQuitMessageLoop
// does: the message loop quits (every nested question loop with it, so no
// box, beforeunload included, is asked), and CefShutdown then deletes the
// pages and the profile, which is what makes Chromium write its cookie and
// site-storage stores out. Nothing is said to the application's handlers:
// CEF has no signal callback, and the run ends as it would on EndRun.
//
// The end is bounded: if the process has not ended kWatchdogSeconds after
// the first signal, it ends there and then. A second signal ends it at
// once. In both cases what is not yet stored is lost.
//
// Exit codes: the application's own for SIGTERM and SIGHUP (0 unless it
// ended its run with another), 128 + SIGINT = 130 for SIGINT, as a shell
// reports a program interrupted from the terminal; the watchdog and the
// second signal use the same code.
class SessionEndSignals {
 public:
  static constexpr unsigned kWatchdogSeconds = 8;

  // Takes over the three signals. Chromium resets them to their default
  // action when its browser side starts (at the first profile), so this
  // must run after that. Safe to call more than once.
  static void Install();

  // The exit code the process must end with because a signal ended the
  // run, or -1 when none did or the application's own code stands.
  static int ForcedExitCode();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_SESSION_END_SIGNALS_H_
