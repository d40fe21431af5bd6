// CefWindow: a Views top-level window (its widget, window_widget.h, stacks
// its child views), and the engine's default window for the popups of a
// browser view.

#ifndef ENGINE_QT_VIEWS_WINDOW_IMPL_H_
#define ENGINE_QT_VIEWS_WINDOW_IMPL_H_

#include <vector>

#include <QPointer>

#include "engine/qt/browser/native_window_closer.h"
#include "engine/qt/core/live_registry.h"
#include "include/views/cef_window.h"

namespace cef_engine {
class ContextQt;
class WindowWidget;
}  // namespace cef_engine

// Lives on the UI thread. The engine holds the window from creation until
// it is destroyed, so callers may drop their references at once; after that
// every call is a safe no-op.
class CefWindowImpl : public CefWindow,
                      public cef_engine::LiveObject,
                      public cef_engine::NativeWindowCloser {
 public:
  // A window of `context`, shaped by `delegate` or, without one, by the
  // defaults of a CefWindowDelegate and `default_size`. Null without a
  // context. CefWindow::CreateTopLevelWindow (browser_factory.cc) makes
  // the application's windows here.
  static CefRefPtr<CefWindowImpl> Create(cef_engine::ContextQt* context,
                                         CefRefPtr<CefWindowDelegate> delegate,
                                         const QSize& default_size);
  // A window with no delegate, the engine's own: framed, resizable,
  // `size` to start with, and closing only once the browsers it shows
  // agree (their pages' beforeunload).
  static CefRefPtr<CefWindowImpl> CreateDefault(cef_engine::ContextQt* context,
                                                const QSize& size);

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
  // LiveObject methods:
  void ReleaseForShutdown() override;
  // NativeWindowCloser methods, for the window's widget:
  bool CanNativeWindowClose() override;
  // The widget accepted its close: browsers go, then the delegate hears
  // OnWindowDestroyed, then the widget is deleted.
  void OnNativeWindowClosed() override;
  void Destroy();

 private:
  CefWindowImpl(cef_engine::ContextQt* context,
                CefRefPtr<CefWindowDelegate> delegate);
  ~CefWindowImpl();
  // Without a delegate: every browser shown agrees to close.
  bool BrowsersAgreeToClose();

  // Weak: the context releases every window (ReleaseForShutdown) before
  // it goes.
  cef_engine::ContextQt* const context_;
  // Null for a default window; released in Destroy.
  CefRefPtr<CefWindowDelegate> delegate_;
  // Owned by the engine's tracked widgets; null once deleted.
  QPointer<cef_engine::WindowWidget> widget_;
  std::vector<CefRefPtr<CefView>> children_;
  bool destroyed_ = false;

  IMPLEMENT_REFCOUNTING(CefWindowImpl);
};

#endif  // ENGINE_QT_VIEWS_WINDOW_IMPL_H_
