// A line of text shown for a while over the top of a window, as Chromium's
// bubbles are: the fullscreen hint and the Widevine line.

#ifndef ENGINE_QT_BROWSER_WINDOW_BUBBLE_H_
#define ENGINE_QT_BROWSER_WINDOW_BUBBLE_H_

#include <QLabel>
#include <QTimer>

namespace cef_engine {

// A frameless, non-activating window of its own over the top of the window
// it stands over (as Chromium's bubble is a widget of its own), named with
// its text so that the desktop's tools can read it. Owned by that window
// and deleted with it; UI thread only.
class WindowBubble : public QLabel {
  Q_OBJECT

 protected:
  // A bubble of `top` that stays `stay_ms` once shown.
  WindowBubble(QWidget* top, int stay_ms);

  // Shows `text` (afresh, with a full stay, when the bubble is up already).
  void ShowText(const QString& text);
  // Takes the bubble off at once.
  void HideNow();

  // Moves the bubble to its place once its size is known: by default
  // centred at the top of the window it stands over.
  virtual void Place();
  // The top of the bubble below the top of `area`.
  void PlaceAtTopOf(const QRect& area);

 private:
  QTimer timer_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_WINDOW_BUBBLE_H_
