// A Views view that contains other views, stacked to fill it.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_PANEL_H_
#define ENGINE_INCLUDE_VIEWS_CEF_PANEL_H_

#include "include/views/cef_view.h"

class CefPanel : public CefView {
 public:
  // Adds `view` as the last child. A view lives in one panel at a time.
  virtual void AddChildView(CefRefPtr<CefView> view) = 0;
};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_PANEL_H_
