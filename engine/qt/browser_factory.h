// Where browsers are made: a CefBrowserImpl with every room that watches
// its page attached (titles, load errors, sub-frame errors, popups). The
// API's creation entry points (CefBrowserHost::CreateBrowser,
// CefBrowserView::CreateBrowserView, and CefWindow::CreateTopLevelWindow
// for the windows that host them) and popups all make browsers here, on
// the process's context.

#ifndef ENGINE_QT_BROWSER_FACTORY_H_
#define ENGINE_QT_BROWSER_FACTORY_H_

#include "engine/qt/browser/browser_impl.h"

namespace cef_engine {

// A new browser for `client`, nothing shown or loaded yet and the client
// not told (CefBrowserImpl::NotifyCreated). Null outside
// CefInitialize..CefShutdown.
CefRefPtr<CefBrowserImpl> NewBrowser(CefRefPtr<CefClient> client,
                                     CefBrowserImpl::Hosting hosting,
                                     bool is_popup);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_FACTORY_H_
