// The one "show when ready" step of every new top-level browser window.

#ifndef ENGINE_QT_VIEWS_SHOW_WHEN_READY_H_
#define ENGINE_QT_VIEWS_SHOW_WHEN_READY_H_

#include <functional>

#include "include/internal/cef_ptr.h"

class CefBrowserImpl;
class QObject;

namespace cef_engine {

// Runs `show` once control is back in the event loop, unless `guard` has
// been deleted by then. By that time Qt has put the new contents into the
// page (a popup is made while Qt's newWindowRequested is answered, a first
// browser has just been told to load), so the view's rendering child
// exists before the window is mapped; added later, the child makes Qt
// replace the mapped X window.
void ShowWhenReady(QObject* guard, std::function<void()> show);

// The step that shows `browser`'s own top-level window (a browser hosted
// in a native window) and makes it the active one, so that typing reaches
// the page without a click; it does nothing once the browser has closed or
// its window has gone.
std::function<void()> ShowAndActivate(CefRefPtr<CefBrowserImpl> browser);

}  // namespace cef_engine

#endif  // ENGINE_QT_VIEWS_SHOW_WHEN_READY_H_
