// A Views top-level window.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_WINDOW_H_
#define ENGINE_INCLUDE_VIEWS_CEF_WINDOW_H_

#include "include/views/cef_panel.h"
#include "include/views/cef_window_delegate.h"

class CefWindow : public CefPanel {
 public:
  // Builds a top-level window and calls `delegate`'s OnWindowCreated before
  // returning. The window keeps itself alive until it is closed; callers may
  // drop the returned reference at once.
  static CefRefPtr<CefWindow> CreateTopLevelWindow(
      CefRefPtr<CefWindowDelegate> delegate);

  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Asks the window to close, through the delegate's CanClose.
  virtual void Close() = 0;
  virtual bool IsClosed() = 0;
  virtual void SetTitle(const CefString& title) = 0;
  virtual CefString GetTitle() = 0;
  virtual cef_window_handle_t GetWindowHandle() = 0;
};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_WINDOW_H_
