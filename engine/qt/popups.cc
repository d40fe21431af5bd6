// Popup creation policy (popups.h).

#include "engine/qt/popups.h"

#include <QApplication>
#include <QPointer>

#include "engine/qt/browser_view_impl.h"
#include "engine/qt/show_when_ready.h"
#include "engine/qt/window_impl.h"

namespace cef_engine {

void PopupOpener::Attach(CefRefPtr<CefBrowserImpl> opener, BrowserMaker make) {
  if (PageQt* page = opener->page()) {
    // Raw: the page drops the factory when the browser detaches from it.
    CefBrowserImpl* raw = opener.get();
    page->set_window_factory([raw, make] { return Open(raw, make); });
  }
}

// Returns the page Qt is to load the new window into; null refuses the window. The popup follows
// the opener's hosting, and in both branches its window is shown through ShowWhenReady.
QWebEnginePage* PopupOpener::Open(CefBrowserImpl* opener, BrowserMaker make) {
  CefRefPtr<CefClient> client = opener->client();
  if (opener->IsClosed() || !client)
    return nullptr;
  // An opener in a 1024x768 window gets a 1024x768 popup; one with no top-level widget gets
  // 800x600.
  const QSize size =
      opener->TopLevel() ? opener->TopLevel()->size() : QSize(800, 600);
  if (opener->hosting() == CefBrowserImpl::Hosting::kBrowserView) {
    CefRefPtr<CefBrowserImpl> popup =
        make(client, CefBrowserImpl::Hosting::kBrowserView, true);
    if (!popup)
      return nullptr;
    CefRefPtr<CefBrowserView> view = new CefBrowserViewImpl(popup);
    CefRefPtr<CefWindow> window = CefWindowImpl::CreateDefault(size);
    if (!window)
      return nullptr;
    window->AddChildView(view);
    // The captured references keep the window and the view alive after this method returns, for as
    // long as the callback is held.
    ShowWhenReady(qApp, [window, view] {
      window->Show();
      view->RequestFocus();
    });
    popup->NotifyCreated();
    return popup->page();
  }
  CefRefPtr<CefBrowserImpl> popup =
      make(client, CefBrowserImpl::Hosting::kNativeWindow, true);
  if (!popup)
    return nullptr;
  popup->view()->resize(size);
  popup->NotifyCreated();
  // The captured reference keeps the browser object alive but not its widget, so the widget is
  // held by a pointer that turns null on deletion and is checked before showing.
  QPointer<WebViewQt> view = popup->view();
  ShowWhenReady(view, [popup, view] {
    if (view && !popup->IsClosed()) {
      view->show();
      view->activateWindow();
    }
  });
  return popup->page();
}

}  // namespace cef_engine
