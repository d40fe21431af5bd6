// CefWindow: a Views top-level window, a QWidget stacking its child views.

#ifndef ENGINE_QT_WINDOW_IMPL_H_
#define ENGINE_QT_WINDOW_IMPL_H_

#include <vector>

#include <QPointer>
#include <QWidget>

#include "include/views/cef_window.h"

class CefWindowImpl;

namespace cef_engine {

// The top-level widget of a CefWindowImpl. Asks the window's delegate
// before it closes.
class WindowWidgetQt : public QWidget {
  Q_OBJECT

 public:
  explicit WindowWidgetQt(CefWindowImpl* window);

  void DetachWindow() { window_ = nullptr; }
  void set_preferred_size(const QSize& size) { preferred_size_ = size; }

  // QWidget methods:
  QSize sizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Weak: the window clears it before the widget is deleted.
  CefWindowImpl* window_;
  QSize preferred_size_;
};

}  // namespace cef_engine

// Lives on the UI thread. The engine holds the window from creation until
// it is destroyed, so callers may drop their references at once; after that
// every call is a safe no-op.
class CefWindowImpl : public CefWindow {
 public:
  // CefView methods:
  CefRefPtr<CefBrowserView> AsBrowserView() override;
  CefRefPtr<CefPanel> AsPanel() override { return this; }
  CefRefPtr<CefWindow> GetWindow() override;
  void RequestFocus() override;
  bool IsValid() override;

  // CefPanel methods:
  void AddChildView(CefRefPtr<CefView> view) override;

  // CefWindow methods:
  void Show() override;
  void Hide() override;
  void Close() override;
  bool IsClosed() override;
  void SetTitle(const CefString& title) override;
  CefString GetTitle() override;
  cef_window_handle_t GetWindowHandle() override;

  // Engine side.
  // Drops the engine's references to windows still open at shutdown,
  // without callbacks: their widgets are already gone.
  static void ReleaseAllForShutdown();
  bool CanCloseNow();
  // The widget accepted its close: browsers go, then the delegate hears
  // OnWindowDestroyed, then the widget is deleted.
  void OnWidgetClosed();
  void Destroy();

 private:
  friend class CefWindow;
  explicit CefWindowImpl(CefRefPtr<CefWindowDelegate> delegate);
  ~CefWindowImpl();

  CefRefPtr<CefWindowDelegate> delegate_;  // Released in Destroy.
  // Owned by the engine's tracked widgets; null once deleted.
  QPointer<cef_engine::WindowWidgetQt> widget_;
  std::vector<CefRefPtr<CefView>> children_;
  bool destroyed_ = false;

  IMPLEMENT_REFCOUNTING(CefWindowImpl);
};

#endif  // ENGINE_QT_WINDOW_IMPL_H_
