// CefBrowser and CefBrowserHost over one QWebEnginePage and its view.

#ifndef ENGINE_QT_BROWSER_IMPL_H_
#define ENGINE_QT_BROWSER_IMPL_H_

#include <QPointer>
#include <QString>
#include <QUrl>

#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "engine/qt/page_qt.h"
#include "engine/qt/sub_frame_errors.h"
#include "engine/qt/web_view_qt.h"

class CefBrowserView;
class QWidget;

// One browser: its page, the view that shows it, and its close state.
// Lives on the UI thread. The engine keeps a reference from creation until
// the browser is destroyed (after OnBeforeClose); callers may keep theirs
// longer, and every call on a closed browser is then a safe no-op.
class CefBrowserImpl : public CefBrowser, public CefBrowserHost {
 public:
  // How the browser's view is hosted.
  enum class Hosting {
    kNativeWindow,  // The view is the browser's own top-level window.
    kBrowserView,   // The view lives in a CefBrowserView, in a Views window.
  };

  // Builds the page and view for a browser served by `client`. Nothing is
  // shown or loaded, and the client is not told yet: see NotifyCreated.
  static CefRefPtr<CefBrowserImpl> Create(CefRefPtr<CefClient> client,
                                          Hosting hosting,
                                          bool is_popup);

  // The engine's implementation behind a browser handle, or null for a
  // browser that is not one of the engine's.
  static CefBrowserImpl* FromBrowser(CefRefPtr<CefBrowser> browser);

  // Drops the engine's references to browsers still open at shutdown,
  // without callbacks: their widgets are already gone.
  static void ReleaseAllForShutdown();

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
  cef_engine::PageQt* page() const { return page_; }
  cef_engine::WebViewQt* view() const { return view_; }
  CefRefPtr<CefClient> client() const { return client_; }
  bool IsClosed() const { return closed_; }
  // A close is under way: asked of the page, or agreed.
  bool close_requested() const { return close_requested_ || close_agreed_; }

  // The browser view hosting this browser. Weak: the browser view clears it
  // when it lets go of the browser.
  CefBrowserView* browser_view() const { return browser_view_; }
  void set_browser_view(CefBrowserView* view) { browser_view_ = view; }

  // The user answered the page's beforeunload question with "stay".
  void OnCloseDeclined();

  // Native window close button: may the window close now? If not, the close
  // is started through the page (beforeunload) and finishes on its own.
  bool CanNativeWindowClose();
  // The native window accepted its close.
  void OnNativeWindowClosed();

  // Ends the browser: OnBeforeClose, then the page and view go. Idempotent.
  void Destroy();

  // A sub-frame failed to load (see sub_frame_errors.h).
  void OnSubFrameError(const cef_engine::SubFrameError& error);
  // Shows `html` inside the failed sub-frame known by `token`.
  void LoadStringInSubFrame(const CefString& token, const CefString& html);

  // A page of this browser opened a window (window.open, target=_blank).
  QWebEnginePage* CreatePopupPage();

 private:
  CefBrowserImpl(CefRefPtr<CefClient> client, Hosting hosting, bool is_popup);
  ~CefBrowserImpl();

  void ConnectPage();
  // The page agreed to close (beforeunload passed, or window.close()).
  void OnCloseAgreed();
  void ReportTitle(const QString& title);
  void OnTitleChanged(const QString& reported);
  void OnGeometryRequested(const QRect& geometry);
  void OnLoadingChanged(const class QWebEngineLoadingInfo& info);
  QWidget* TopLevel() const;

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
  // The title last given to the display handler.
  QString last_title_;
  bool title_deferred_ = false;  // A stand-in title awaits the load's end.
  bool loading_ = false;  // Between a load's start and its end.
  int title_requests_ = 0;  // Title changes so far; see OnTitleChanged.
  bool title_reported_ = false;
  bool close_requested_ = false;  // A RequestClose awaits the page.
  bool close_agreed_ = false;
  bool closed_ = false;

  IMPLEMENT_REFCOUNTING(CefBrowserImpl);
};

#endif  // ENGINE_QT_BROWSER_IMPL_H_
