// Callbacks of a Views view.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_VIEW_DELEGATE_H_
#define ENGINE_INCLUDE_VIEWS_CEF_VIEW_DELEGATE_H_

#include "include/cef_base.h"

class CefView;

// Called on the UI thread.
class CefViewDelegate : public virtual CefBaseRefCounted {
 public:
  // Preferred size of the view; for a window, its initial size. Empty means
  // no preference.
  virtual CefSize GetPreferredSize(CefRefPtr<CefView> view) {
    return CefSize();
  }
  virtual CefSize GetMinimumSize(CefRefPtr<CefView> view) { return CefSize(); }
  virtual CefSize GetMaximumSize(CefRefPtr<CefView> view) { return CefSize(); }
};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_VIEW_DELEGATE_H_
