// Callbacks of a Views panel. Adds nothing to the view's.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_PANEL_DELEGATE_H_
#define ENGINE_INCLUDE_VIEWS_CEF_PANEL_DELEGATE_H_

#include "include/views/cef_view_delegate.h"

class CefPanelDelegate : public CefViewDelegate {};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_PANEL_DELEGATE_H_
