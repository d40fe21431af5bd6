// The bar shown for a few seconds when a window goes fullscreen: which
// site took the screen and how to leave, as Chromium's exclusive access
// bubble says it.

#ifndef ENGINE_QT_MEDIA_FULLSCREEN_HINT_H_
#define ENGINE_QT_MEDIA_FULLSCREEN_HINT_H_

#include "engine/qt/browser/window_bubble.h"

class QUrl;

namespace cef_engine {

// A bubble (window_bubble.h) over the top of the fullscreen window. Owned
// by the window it stands over, and deleted with it; UI thread only.
class FullscreenHint : public WindowBubble {
  Q_OBJECT

 public:
  // How long the bar stays, as Chromium's bubble does.
  static constexpr int kShowMs = 4000;

  // Shows the hint over `top` (afresh, with a full stay, when it is up
  // already). `origin` is the site that went fullscreen; an empty one
  // stands for the user's own F11.
  static void ShowOver(QWidget* top, const QUrl& origin);
  // Takes the hint off `top` at once, if it is up.
  static void HideOver(QWidget* top);

  // The hint's words for `origin` (see ShowOver).
  static QString TextFor(const QUrl& origin);

 private:
  explicit FullscreenHint(QWidget* top);

  // WindowBubble methods:
  void Place() override;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_FULLSCREEN_HINT_H_
