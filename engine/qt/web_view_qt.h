// The widget that shows a browser's page.

#ifndef ENGINE_QT_WEB_VIEW_QT_H_
#define ENGINE_QT_WEB_VIEW_QT_H_

#include <QWebEngineView>

class CefBrowserImpl;

namespace cef_engine {

// In native mode the view is itself the top-level window and routes its
// close through the browser; in a browser view it is a child of the Views
// window, whose own widget decides about closing.
class WebViewQt : public QWebEngineView {
  Q_OBJECT

 public:
  explicit WebViewQt(CefBrowserImpl* browser);

  void DetachBrowser() { browser_ = nullptr; }

  QSize sizeHint() const override;

 protected:
  // QWidget methods:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Weak: cleared by the browser before the view is deleted.
  CefBrowserImpl* browser_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WEB_VIEW_QT_H_
