// Callbacks of a browser view. None is overridden by this client; the type
// exists so that creation calls can pass "no delegate" explicitly.

#ifndef ENGINE_INCLUDE_VIEWS_CEF_BROWSER_VIEW_DELEGATE_H_
#define ENGINE_INCLUDE_VIEWS_CEF_BROWSER_VIEW_DELEGATE_H_

#include "include/views/cef_view_delegate.h"

class CefBrowserViewDelegate : public CefViewDelegate {};

#endif  // ENGINE_INCLUDE_VIEWS_CEF_BROWSER_VIEW_DELEGATE_H_
