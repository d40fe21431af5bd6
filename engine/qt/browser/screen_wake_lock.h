// The Screen Wake Lock API (navigator.wakeLock.request('screen')) of a
// page's main frame, answered by the engine.
//
// Qt WebEngine 6.4 refuses every screen wake lock (NotAllowedError) and
// offers no permission hook for it. So a script in the page's own world
// wraps WakeLock.prototype.request: when Chromium refuses a screen lock,
// the request is passed, by a message to its own window, to a script of
// the engine's isolated world in the same (main) frame, which reports it
// with the frame's origin as a console message marked with a per-process
// secret (as video_playback.h does). The engine asks the client and
// answers through the isolated world; a granted lock is a sentinel of the
// page's world whose release (or the document being hidden or going away)
// is reported the same way. A page can forge an answer to itself, which
// only gives it a sentinel that holds nothing; it cannot forge a report.

#ifndef ENGINE_QT_BROWSER_SCREEN_WAKE_LOCK_H_
#define ENGINE_QT_BROWSER_SCREEN_WAKE_LOCK_H_

#include <QString>

class QWebEngineProfile;

namespace cef_engine {

struct ScreenWakeLockReport {
  enum class Kind { kRequest, kRelease, kReleaseAll };
  Kind kind = Kind::kRequest;
  QString document;  // A random name of the reporting document.
  int id = 0;        // kRequest, kRelease: the lock's number there.
  QString origin;    // kRequest: the main frame's origin.
};

// Adds both scripts to every page of `profile`.
void InstallScreenWakeLockScripts(QWebEngineProfile* profile);

// True (and fills `report`) when `message` is a report of the script.
bool ParseScreenWakeLockReport(const QString& message,
                               ScreenWakeLockReport* report);

// Script for the main frame's isolated world that answers request `id` of
// `document`.
QString ScreenWakeLockAnswerScript(const QString& document,
                                   int id,
                                   bool granted);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_SCREEN_WAKE_LOCK_H_
