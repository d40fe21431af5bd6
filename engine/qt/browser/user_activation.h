// Whether the user has just clicked or typed in the client: the engine's
// counterpart of Chromium's transient user activation, which Qt 6.4 does
// not report with a navigation request. An activation lasts as long as
// Chromium's (five seconds) and is used up by a navigation it lets leave
// the client, so that one click passes one navigation out.

#ifndef ENGINE_QT_BROWSER_USER_ACTIVATION_H_
#define ENGINE_QT_BROWSER_USER_ACTIVATION_H_

#include <QElapsedTimer>
#include <QObject>

namespace cef_engine {

class UserActivation : public QObject {
 public:
  // Starts watching the application's input; once, on the UI thread.
  static void Install();

  // Whether a mouse press, touch or key press reached a window of the
  // client in the last five seconds and was not used up since.
  static bool IsActive();
  static void Consume();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QElapsedTimer& last_input();
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_USER_ACTIVATION_H_
