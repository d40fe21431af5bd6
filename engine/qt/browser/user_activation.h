// Whether the user has just clicked or typed in a window of the client:
// the engine's counterpart of Chromium's transient user activation, which
// Qt 6.4 does not report with a navigation request. An activation belongs
// to the top-level window that received the input, lasts as long as
// Chromium's (five seconds), and is used up by the first navigation or
// window it lets leave the client, so that one click passes one
// navigation out, and a click in one window lets nothing out of another.

#ifndef ENGINE_QT_BROWSER_USER_ACTIVATION_H_
#define ENGINE_QT_BROWSER_USER_ACTIVATION_H_

#include <QElapsedTimer>
#include <QHash>
#include <QObject>

class QWidget;

namespace cef_engine {

class UserActivation : public QObject {
 public:
  // Starts watching the application's input; once, on the UI thread.
  static void Install();

  // Whether a mouse press, touch or key press reached `window` (a
  // top-level widget; null has none) in the last five seconds and was not
  // used up since.
  static bool IsActive(const QWidget* window);
  static void Consume(const QWidget* window);

  // When that input began (`since`), if `window` is active.
  static bool ActiveSince(const QWidget* window, QElapsedTimer* since);

  // Hands the activation of `from`, if it is active, to `to`, a window
  // opened by that gesture: it may then let out that window's first
  // navigation instead, and `from` has none left.
  static void Transfer(const QWidget* from, QWidget* to);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static void Start(QWidget* window, const QElapsedTimer& since);
  // The last input of each window that has had one; an entry goes with
  // its window. UI thread only.
  static QHash<const QWidget*, QElapsedTimer>& last_input();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_USER_ACTIVATION_H_
