// Delegate of the Views top-level window in views mode.

#ifndef VIEWS_SHELL_WINDOW_DELEGATE_H_
#define VIEWS_SHELL_WINDOW_DELEGATE_H_

#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

// Sizes the window, puts the browser view into it, and lets it close only
// when the browser agrees. Called on the main (UI) thread. The window holds
// the delegate; the delegate holds the browser view until the window is
// destroyed.
class ShellWindowDelegate : public CefWindowDelegate {
 public:
  explicit ShellWindowDelegate(CefRefPtr<CefBrowserView> browser_view);
  ~ShellWindowDelegate();

  // CefViewDelegate methods:
  CefSize GetPreferredSize(CefRefPtr<CefView> view) override;

  // CefWindowDelegate methods:
  void OnWindowCreated(CefRefPtr<CefWindow> window) override;
  void OnWindowDestroyed(CefRefPtr<CefWindow> window) override;
  bool CanClose(CefRefPtr<CefWindow> window) override;

 private:
  // The view the window shows; empty after OnWindowDestroyed.
  CefRefPtr<CefBrowserView> hosted_view_;

  IMPLEMENT_REFCOUNTING(ShellWindowDelegate);
  DISALLOW_COPY_AND_ASSIGN(ShellWindowDelegate);
};

#endif  // VIEWS_SHELL_WINDOW_DELEGATE_H_
