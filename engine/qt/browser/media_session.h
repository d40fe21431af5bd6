// A page's Media Session (navigator.mediaSession and the media elements it
// stands for), as the desktop's media controls need it.
//
// Chromium's own media controls are off (settings.cc), as they cannot say
// which desktop entry they belong to; the engine's player (mpris_player.h)
// shows the page's session instead. Qt WebEngine tells its embedder
// nothing of it, so a script in the engine's isolated world of the main
// frame follows it: its media elements (as Chromium, those of five
// seconds or more, or of no known end), the metadata the page set, and
// the actions the page handles. It reports each change as a console
// message marked with a per-process secret (as video_playback.h does), and
// fetches the artwork itself, in the page's own network context and under
// its rules (the page's origin, CORS), then draws it into a PNG of at most
// 256 pixels a side in the sandboxed renderer: the engine hands the
// desktop that picture as a file, never an address of the page's.
//
// A script in the page's own world keeps the action handlers the page
// sets (setActionHandler) and says when the metadata changes; the
// engine's actions reach it through the isolated world, by a message to
// its own window. A page can forge such a message only to itself, which
// runs its own handlers; it cannot forge a report.

#ifndef ENGINE_QT_BROWSER_MEDIA_SESSION_H_
#define ENGINE_QT_BROWSER_MEDIA_SESSION_H_

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWebEngineProfile;

namespace cef_engine {

struct MediaSessionReport {
  enum class Kind { kState, kArtwork };
  enum class State { kNone, kPaused, kPlaying };
  Kind kind = Kind::kState;
  QString document;  // A random name of the reporting document.

  // kState: whether its media plays, and the session's metadata.
  State state = State::kNone;
  QString title;
  QString artist;
  QString album;
  // The artwork's addresses in the order the script tries them, one a
  // line; "" for none. Names the artwork a kArtwork report was drawn from.
  QString artwork;
  QStringList actions;   // The actions the page has handlers for.
  double position = 0;   // Seconds into the playing element.
  double duration = -1;  // Its length in seconds; < 0 when not known.
  // The position moved otherwise than playing moves it (a seek) since the
  // document's last report.
  bool seeked = false;

  // kArtwork: the PNG drawn from `artwork` (empty when it could not be
  // fetched or read).
  QByteArray png;
};

// Adds both scripts to every page of `profile`.
void InstallMediaSessionScripts(QWebEngineProfile* profile);

// True (and fills `report`) when `message` is a report of the script.
bool ParseMediaSessionReport(const QString& message,
                             MediaSessionReport* report);

// Script for the main frame's isolated world that carries out `action`
// (a Media Session action: "play", "pause", "stop", "nexttrack",
// "previoustrack", "seekto", "seekforward", "seekbackward") in `document`:
// through the page's handler where it set one, else, for play, pause,
// stop and the seeks, on its media elements as Chromium does. `seconds` is
// the seek's time (seekto) or offset (the others); a value that is no
// finite number counts as 0.
QString MediaSessionActionScript(const QString& document,
                                 const QString& action,
                                 double seconds);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_MEDIA_SESSION_H_
