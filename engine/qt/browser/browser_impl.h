// CefBrowser and CefBrowserHost over one QWebEnginePage and its view: the
// browser's lifecycle and its close protocol. What a browser does with its
// page's events (titles, load errors, popups, ...) lives in rooms of its
// own that browser_factory.cc attaches.

#ifndef ENGINE_QT_BROWSER_BROWSER_IMPL_H_
#define ENGINE_QT_BROWSER_BROWSER_IMPL_H_

#include <QPointer>

#include "engine/qt/browser/page_observer.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/browser/web_view_qt.h"
#include "engine/qt/core/live_registry.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"

class CefBrowserView;
class QWebEnginePage;
class QWidget;

namespace cef_engine {
class ContextQt;
class ProfileQt;
}  // namespace cef_engine

// One browser: its page, the view that shows it, and its close state.
// Lives on the UI thread. The engine keeps a reference from creation until
// the browser is destroyed (after OnBeforeClose); callers may keep theirs
// longer, and every call on a closed browser is then a safe no-op.
class CefBrowserImpl : public CefBrowser,
                       public CefBrowserHost,
                       public cef_engine::LiveObject,
                       public cef_engine::NativeWindowCloser,
                       public cef_engine::PageObserver {
 public:
  // How the browser's view is hosted.
  enum class Hosting {
    kNativeWindow,  // The view is the browser's own top-level window.
    kBrowserView,   // The view lives in a CefBrowserView, in a Views window.
  };

  // Builds the page and view, on `context`'s profile, for a browser
  // served by `client`. Nothing is shown or loaded, and the client is not
  // told yet: see NotifyCreated. Null without a context. Use
  // cef_engine::NewBrowser (browser_factory.h), which also attaches the
  // browser's rooms.
  static CefRefPtr<CefBrowserImpl> Create(cef_engine::ContextQt* context,
                                          CefRefPtr<CefClient> client,
                                          Hosting hosting,
                                          bool is_popup);

  // The engine's implementation behind a browser handle, or null for a
  // browser that is not one of the engine's.
  static CefBrowserImpl* FromBrowser(CefRefPtr<CefBrowser> browser);
  // The open browser whose page `page` is, or null (none, or closed): the
  // browser is the first observer of its page.
  static CefBrowserImpl* FromPage(QWebEnginePage* page);

  // Tells the client the browser exists (OnAfterCreated).
  void NotifyCreated();
  void LoadURL(const CefString& url);

  // CefBrowser methods:
  CefRefPtr<CefBrowserHost> GetHost() override;
  int GetIdentifier() override;
  bool IsSame(CefRefPtr<CefBrowser> that) override;
  bool IsPopup() override;
  CefRefPtr<CefFrame> GetMainFrame() override;

  // CefBrowserHost methods:
  CefRefPtr<CefBrowser> GetBrowser() override;
  cef_window_handle_t GetWindowHandle() override;
  bool TryCloseBrowser() override;
  void CloseBrowser(bool force_close) override;

  // Engine side.
  Hosting hosting() const { return hosting_; }
  // The process's context and the profile the page is on; they outlive
  // every browser.
  cef_engine::ContextQt* context() const { return context_; }
  cef_engine::ProfileQt* profile() const;
  cef_engine::PageQt* page() const { return page_; }
  cef_engine::WebViewQt* view() const { return view_; }
  // The window the view is in; null once closed.
  QWidget* TopLevel() const;
  // Null once closed.
  CefRefPtr<CefClient> client() const { return client_; }
  bool IsClosed() const { return closed_; }

  // The browser view hosting this browser. Weak: the browser view clears it
  // when it lets go of the browser.
  CefBrowserView* browser_view() const { return browser_view_; }
  void set_browser_view(CefBrowserView* view) { browser_view_ = view; }

  // NativeWindowCloser methods:
  bool CanNativeWindowClose() override;
  void OnNativeWindowClosed() override;

  // Ends the browser: OnBeforeClose, then the page closes (every observer
  // hears it, once) and the view goes. Idempotent.
  void Destroy();

  // LiveObject methods:
  void ReleaseForShutdown() override;

  // PageObserver methods: the browser's own wiring to its page.
  void OnCloseAgreed() override;
  void OnCloseDeclined() override;
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;
  void OnGeometryAsked(const QRect& geometry) override;
  void OnPageClosing() override;

 private:
  CefBrowserImpl(cef_engine::ContextQt* context,
                 CefRefPtr<CefClient> client,
                 Hosting hosting,
                 bool is_popup);
  ~CefBrowserImpl();

  // The page agreed to close (beforeunload passed, or window.close()), or
  // the close is forced: DoClose, then the window closes.
  void ProceedWithClose();

  // Weak: the context releases every browser (ReleaseForShutdown) before
  // it goes.
  cef_engine::ContextQt* const context_;
  const int id_;
  const Hosting hosting_;
  const bool is_popup_;
  CefRefPtr<CefClient> client_;  // Released in Destroy.
  // Both owned by the Qt object tree: the view owns the page, and the view
  // is either a top-level widget the engine tracks or a child of a Views
  // window. The guarded pointers go null if Qt deletes them first.
  QPointer<cef_engine::PageQt> page_;
  QPointer<cef_engine::WebViewQt> view_;
  CefBrowserView* browser_view_ = nullptr;
  bool close_requested_ = false;  // A RequestClose awaits the page.
  // The renderer has ended and no document has finished loading since:
  // there is no page that could be asked before the window closes.
  bool renderer_gone_ = false;
  bool close_agreed_ = false;
  bool closed_ = false;

  IMPLEMENT_REFCOUNTING(CefBrowserImpl);
};

#endif  // ENGINE_QT_BROWSER_BROWSER_IMPL_H_
