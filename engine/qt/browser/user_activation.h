// Whether the user has just clicked or typed in a window of the client:
// the engine's counterpart of Chromium's transient user activation, which
// Qt 6.4 does not report with a navigation request. The gesture rule, kept
// here alone: an activation belongs to the top-level window that received
// the input, lasts as long as Chromium's (five seconds), is used up by the
// first navigation or window the client refuses or hands out on it and by
// each link handed to the desktop, and moves to a window it opens; so one
// click passes one navigation out, and a click in one window lets nothing
// out of another. Each window keeps its own gesture (a small object the
// window owns, made at its first input), so that it goes with the window.

#ifndef ENGINE_QT_BROWSER_USER_ACTIVATION_H_
#define ENGINE_QT_BROWSER_USER_ACTIVATION_H_

#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace cef_engine {

// UI thread only.
class UserActivation : public QObject {
 public:
  // Starts watching the application's input (a filter the application
  // object owns); later calls find it there and do nothing.
  static void Install();

  // Whether a mouse press, touch or key press reached `window` (a
  // top-level widget; null has none) in the last five seconds and was not
  // used up since.
  static bool IsActive(const QWidget* window);

  // IsActive, with the time that input began in `since`; leaves the
  // gesture as it is (a download uses none up: automatic_downloads.h
  // counts downloads per gesture itself).
  static bool ActiveSince(const QWidget* window, QElapsedTimer* since);

  // The client has answered a navigation or new window that was put to it
  // with `window`'s gesture (`offered`): one it refused (cancelled, or
  // handed to the desktop's browser) uses the gesture up; a window it let
  // open (`opened`) takes the gesture with it, which may then let out that
  // window's first navigation instead. Without a gesture offered, nothing.
  static void Answered(const QWidget* window,
                       bool offered,
                       bool refused,
                       QWidget* opened = nullptr);

  // A link about to be handed to the desktop: true, with the time the
  // input began in `since`, when `window` has a gesture, which the link
  // uses up; false when it has none.
  static bool UseForHandOut(const QWidget* window, QElapsedTimer* since);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Start(QWidget* window, const QElapsedTimer& since);
  static void Consume(const QWidget* window);
  static void Transfer(const QWidget* from, QWidget* to);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_USER_ACTIVATION_H_
