// The widget that shows a browser's page, and the close hook through which
// a native top-level view asks its browser before closing.

#ifndef ENGINE_QT_BROWSER_WEB_VIEW_QT_H_
#define ENGINE_QT_BROWSER_WEB_VIEW_QT_H_

#include <QWebEngineView>

namespace cef_engine {

// Implemented by the browser that a native top-level view shows.
class NativeWindowCloser {
 public:
  // The window's close button: may it close now? If not, the close is
  // started through the page (beforeunload) and finishes on its own.
  virtual bool CanNativeWindowClose() = 0;
  // The window accepted its close.
  virtual void OnNativeWindowClosed() = 0;

 protected:
  ~NativeWindowCloser() = default;
};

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
