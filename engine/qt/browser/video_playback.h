// Which documents of a page play a video, as Chromium's own wake lock
// sees it.
//
// Chromium keeps the screen awake while a page that is not hidden plays a
// media element with a video track (muted or not), and asks the desktop's
// D-Bus services for it; Qt WebEngine tells its embedder nothing of that
// lock. So a profile script, run in every frame in an isolated world that
// page scripts cannot reach, follows the same state from the media
// elements' own events and reports each change as a console message
// marked with a per-process secret (as sub_frame_errors.h does): a page
// can log, but cannot forge a report without the secret.

#ifndef ENGINE_QT_BROWSER_VIDEO_PLAYBACK_H_
#define ENGINE_QT_BROWSER_VIDEO_PLAYBACK_H_

#include <QString>

class QWebEngineProfile;

namespace cef_engine {

struct VideoPlaybackReport {
  QString document;      // A random name of the reporting document.
  bool playing = false;  // It plays a video now and is not hidden.
};

// Adds the watching script to every page of `profile`.
void InstallVideoPlaybackScript(QWebEngineProfile* profile);

// True (and fills `report`) when `message` is a report of the script.
bool ParseVideoPlaybackReport(const QString& message,
                              VideoPlaybackReport* report);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_VIDEO_PLAYBACK_H_
