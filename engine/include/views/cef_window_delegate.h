// Callbacks of a Views top-level window.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_WINDOW_DELEGATE_H_
#define ENGINE_INCLUDE_VIEWS_CEF_WINDOW_DELEGATE_H_

#include "include/views/cef_panel_delegate.h"

class CefWindow;

// Called on the UI thread. The window holds its delegate from creation until
// after OnWindowDestroyed.
class CefWindowDelegate : public CefPanelDelegate {
 public:
  // Once, right after the window has been built (not yet shown).
  virtual void OnWindowCreated(CefRefPtr<CefWindow> window) {}
  // Once, when the window is going away; its views are already gone.
  virtual void OnWindowDestroyed(CefRefPtr<CefWindow> window) {}
  virtual bool IsFrameless(CefRefPtr<CefWindow> window) { return false; }
  virtual bool CanResize(CefRefPtr<CefWindow> window) { return true; }
  virtual bool CanMaximize(CefRefPtr<CefWindow> window) { return true; }
  virtual bool CanMinimize(CefRefPtr<CefWindow> window) { return true; }
  // Asked every time the window is about to close; false keeps it open.
  virtual bool CanClose(CefRefPtr<CefWindow> window) { return true; }
};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_WINDOW_DELEGATE_H_
