// The find bar of a page's window (Ctrl+F): a text field over the top
// right of the page that finds as the user types, Enter and Shift+Enter
// (and F3, Shift+F3) for the next and previous match, Escape to close.

#ifndef ENGINE_QT_WINDOW_FIND_BAR_H_
#define ENGINE_QT_WINDOW_FIND_BAR_H_

#include <QFrame>
#include <QPointer>

class QLabel;
class QLineEdit;
class QWebEngineFindTextResult;
class QWebEngineView;

namespace cef_engine {

// A child of the view it searches (deleted with it), on the UI thread.
// Closing it ends the search: the highlights go and the active match
// stays selected, as in Chromium.
class FindBar : public QFrame {
  Q_OBJECT

 public:
  // Opens `view`'s find bar (making it on first use) with its text
  // selected and the focus in it.
  static void OpenFor(QWebEngineView* view);
  // The open find bar of `view`, or null.
  static FindBar* OpenOf(QWebEngineView* view);

  void FindNext(bool backward);
  void Close();

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit FindBar(QWebEngineView* view);

  void Place();
  void OnResult(const QWebEngineFindTextResult& result);

  QWebEngineView* const view_;  // Owns this.
  QLineEdit* edit_;             // Child of this.
  QLabel* count_;               // Child of this.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_FIND_BAR_H_
