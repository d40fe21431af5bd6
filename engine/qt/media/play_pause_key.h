// The play media key as Chromium hands it to pages: "MediaPlayPause".
//
// Qt reads the keyboard's play key (XF86AudioPlay) as Qt::Key_MediaPlay,
// which Qt WebEngine gives pages as the key "MediaPlay"; Chromium's own
// X11 keyboard gives the same key as "MediaPlayPause", which is what
// players listen for. Qt's toggle key is what Qt WebEngine gives pages as
// "MediaPlayPause", so the play key is handed on as that one, with the
// rest of the event (scan code, modifiers) unchanged.

#ifndef ENGINE_QT_MEDIA_PLAY_PAUSE_KEY_H_
#define ENGINE_QT_MEDIA_PLAY_PAUSE_KEY_H_

#include <QObject>

namespace cef_engine {

// An application-wide event filter, on the UI thread; only key events
// bound for a widget inside a web view are changed.
class PlayPauseKey : public QObject {
  Q_OBJECT

 public:
  // Installs the one filter on the application object, which owns it.
  static void Install();

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlayPauseKey() = default;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_PLAY_PAUSE_KEY_H_
