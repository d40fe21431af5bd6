// CefBrowserView: a browser shown as a view inside a Views window.

#ifndef ENGINE_QT_VIEWS_BROWSER_VIEW_IMPL_H_
#define ENGINE_QT_VIEWS_BROWSER_VIEW_IMPL_H_

#include "engine/qt/browser/browser_impl.h"
#include "include/views/cef_browser_view.h"

class QWidget;

// Made by CefBrowserView::CreateBrowserView (browser_factory.cc) and for
// the popups of a browser view (popup_opener.cc). UI thread only.
class CefBrowserViewImpl : public CefBrowserView {
 public:
  explicit CefBrowserViewImpl(CefRefPtr<CefBrowserImpl> browser);

  static CefBrowserViewImpl* FromView(CefRefPtr<CefView> view);

  // CefView methods:
  CefRefPtr<CefBrowserView> AsBrowserView() override { return this; }
  CefRefPtr<CefPanel> AsPanel() override { return nullptr; }
  CefRefPtr<CefWindow> GetWindow() override;
  void RequestFocus() override;
  bool IsValid() override;

  // CefBrowserView methods:
  CefRefPtr<CefBrowser> GetBrowser() override;

  // The widget to place in a window; null once the browser has closed.
  QWidget* widget() const;
  // Closes the hosted browser as part of its window going away.
  void DestroyBrowser();
  // Weak: the window sets it when it adopts the view and clears it when
  // the window is destroyed. Held as the API type: the browser view needs
  // nothing of the window's implementation, which builds on this file.
  void set_window(CefWindow* window) { window_ = window; }

 private:
  ~CefBrowserViewImpl();

  CefRefPtr<CefBrowserImpl> browser_;
  CefWindow* window_ = nullptr;  // Weak, see set_window.

  IMPLEMENT_REFCOUNTING(CefBrowserViewImpl);
};

#endif  // ENGINE_QT_VIEWS_BROWSER_VIEW_IMPL_H_
