// The widget that shows a browser's page.

#ifndef ENGINE_QT_BROWSER_WEB_VIEW_QT_H_
#define ENGINE_QT_BROWSER_WEB_VIEW_QT_H_

#include <QWebEngineView>

#include "engine/qt/browser/native_window_closer.h"

namespace cef_engine {

// In native mode the view is itself the top-level window and routes its
// close through the browser; in a browser view it is a child of the Views
// window, whose own widget decides about closing.
class WebViewQt : public QWebEngineView {
  Q_OBJECT

 public:
  explicit WebViewQt(NativeWindowCloser* closer);

  void DetachBrowser() { closer_ = nullptr; }

  QSize sizeHint() const override;

 protected:
  // QWidget methods:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Weak: cleared by the browser before the view is deleted.
  NativeWindowCloser* closer_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_WEB_VIEW_QT_H_
