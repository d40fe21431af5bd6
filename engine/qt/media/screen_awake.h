// The screen kept awake for a page while Chromium keeps it awake: while a
// document of the page plays a video (video_playback.h), the X server's
// own screensaver is held off too (x11_screen_saver.h), which Qt
// WebEngine does not do, so the screen stays on where the X server itself
// would blank it, and the desktop's idle inhibit where Chromium does not
// take it (desktop_inhibit.h). A screen wake lock the page asks for
// (screen_wake_lock.h), which Qt refuses, is put to the client's
// permission handler and, once granted, held the same way, with the
// desktop's inhibit.

#ifndef ENGINE_QT_MEDIA_SCREEN_AWAKE_H_
#define ENGINE_QT_MEDIA_SCREEN_AWAKE_H_

#include <cstdint>

#include <QSet>
#include <QString>

#include "engine/qt/browser/page_room.h"
#include "engine/qt/browser/screen_wake_lock.h"
#include "engine/qt/browser/video_playback.h"

namespace cef_engine {

// A room of the page (page_observer.h), on the UI thread. It holds the
// screensaver off while any document of its page reports a playing video
// or holds a granted wake lock, and lets go when the last ends, when its
// renderer ends, when the browser closes and when the page goes.
class ScreenAwake : public PageRoom {
  Q_OBJECT

 public:
  explicit ScreenAwake(CefBrowserImpl* browser);
  ~ScreenAwake() override;

  // The client's answer to wake lock `id` of `document`.
  void Answer(const QString& document, int id, bool granted);

 protected:
  // PageRoom methods:
  void OnDetached() override;

 private:
  // PageObserver methods:
  void OnVideoPlayback(const VideoPlaybackReport& report) override;
  void OnScreenWakeLock(const ScreenWakeLockReport& report) override;
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;
  // Puts a request to the client's permission handler; false when there
  // is none to ask.
  bool AskClient(const ScreenWakeLockReport& report);
  void Clear();
  // Holds or releases the screensaver as `playing_` and `locks_` ask.
  void Update();

  QSet<QString> playing_;    // Documents that play a video now.
  QSet<QString> locks_;      // Granted wake locks ("document:id").
  QSet<QString> gone_;       // Documents that went away.
  bool holding_ = false;     // This page holds the screensaver off.
  bool inhibiting_ = false;  // This page holds the desktop's inhibit.
  uint64_t next_prompt_ = 0;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_SCREEN_AWAKE_H_
