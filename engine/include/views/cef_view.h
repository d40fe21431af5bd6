// A Views view.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_VIEW_H_
#define ENGINE_INCLUDE_VIEWS_CEF_VIEW_H_

#include "include/cef_base.h"

class CefBrowserView;
class CefPanel;
class CefWindow;

// Called on the UI thread. Calls on a view whose window is gone are safe.
class CefView : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefBrowserView> AsBrowserView() = 0;
  virtual CefRefPtr<CefPanel> AsPanel() = 0;
  // The window that contains this view, or none when it is in no window.
  virtual CefRefPtr<CefWindow> GetWindow() = 0;
  virtual void RequestFocus() = 0;
  virtual bool IsValid() = 0;
};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_VIEW_H_
