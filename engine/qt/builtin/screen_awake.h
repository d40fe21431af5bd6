// The screen kept awake for a page while Chromium keeps it awake: while a
// document of the page plays a video (video_playback.h), the X server's
// own screensaver is held off too (x11_screen_saver.h), which Qt
// WebEngine does not do, so the screen stays on where the X server itself
// would blank it.

#ifndef ENGINE_QT_BUILTIN_SCREEN_AWAKE_H_
#define ENGINE_QT_BUILTIN_SCREEN_AWAKE_H_

#include <QSet>
#include <QString>

#include "engine/qt/browser/page_observer.h"
#include "engine/qt/browser/video_playback.h"

namespace cef_engine {

// A room of the page (page_observer.h), on the UI thread. It holds the
// screensaver off while any document of its page reports a playing video,
// and lets go when the last stops, when its renderer ends, when the
// browser closes and when the page goes.
class ScreenAwake : public PageObserver {
  Q_OBJECT

 public:
  explicit ScreenAwake(CefBrowserImpl* browser);
  ~ScreenAwake() override;

 protected:
  // PageObserver methods:
  void OnDetached() override;

 private:
  void OnVideoPlayback(const VideoPlaybackReport& report);
  // Holds or releases the screensaver as `playing_` now asks.
  void Update();

  QSet<QString> playing_;  // Documents that play a video now.
  bool holding_ = false;   // This page holds the screensaver off.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BUILTIN_SCREEN_AWAKE_H_
