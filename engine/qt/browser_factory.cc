// Browser assembly and the API's browser creation entry points
// (browser_factory.h).

#include "engine/qt/browser_factory.h"

#include "engine/qt/navigation/auto_reload.h"
#include "engine/qt/media/picture_in_picture_room.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/downloads/download_popup_closer.h"
#include "engine/qt/media/fullscreen_controller.h"
#include "engine/qt/media/media_session_room.h"
#include "engine/qt/media/screen_awake.h"
#include "engine/qt/media/widevine_notice.h"
#include "engine/qt/navigation/address_reporter.h"
#include "engine/qt/navigation/load_error_reporter.h"
#include "engine/qt/navigation/navigation_gate.h"
#include "engine/qt/navigation/sub_frame_error_reporter.h"
#include "engine/qt/popups/popup_opener.h"
#include "engine/qt/process/context_qt.h"
#include "engine/qt/prompts/auth_prompt_qt.h"
#include "engine/qt/prompts/page_notifications.h"
#include "engine/qt/prompts/permission_prompt_qt.h"
#include "engine/qt/views/browser_view_impl.h"
#include "engine/qt/views/show_when_ready.h"
#include "engine/qt/views/window_impl.h"
#include "engine/qt/window/crash_page.h"
#include "engine/qt/window/print_request_qt.h"
#include "engine/qt/window/site_zoom.h"
#include "engine/qt/window/title_reporter.h"
#include "engine/qt/window/window_keys.h"
#include "engine/qt/window/window_placement.h"
#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

namespace cef_engine {

CefRefPtr<CefBrowserImpl> NewBrowser(CefRefPtr<CefClient> client,
                                     CefBrowserImpl::Hosting hosting,
                                     bool is_popup) {
  CefRefPtr<CefBrowserImpl> browser =
      CefBrowserImpl::Create(ContextQt::Get(), client, hosting, is_popup);
  if (!browser)
    return nullptr;
  // The rooms that watch the page (page_room.h), each owned by the page,
  // its observers in this order, and detached when the browser is
  // destroyed. Titles before load errors: both watch a load's end, and a
  // load's title reaches the client before its error does. The deciders
  // among them are asked in this order too: the popup opener, which makes
  // the window, is the last that decides about new windows.
  CefBrowserImpl* raw = browser.get();
  new AddressReporter(raw);
  new TitleReporter(raw);
  // Hears a failed load before the client does, whose error page load is
  // then known for what it is; as a decider it never refuses.
  new AutoReload(raw);
  new LoadErrorReporter(raw);
  new SubFrameErrorReporter(raw);
  new PopupOpener(raw, &NewBrowser);
  if (is_popup)
    new DownloadPopupCloser(raw);
  // Ahead of the gate: its Reload button's link is its own to answer.
  new CrashPage(raw);
  new NavigationGate(raw);
  new FullscreenController(raw);
  new PictureInPictureRoom(raw);
  new ScreenAwake(raw);
  new MediaSessionRoom(raw);
  new WidevineNotice(raw);
  // What pages ask of the user besides JavaScript boxes (those are the
  // page's own).
  new AuthPromptQt(raw);
  new PermissionPromptQt(raw);
  new PageNotifications(raw);
  new PrintRequestQt(raw);
  // The window's keys, what they act on, and the main window's place.
  new SiteZoom(raw);
  new WindowKeys(raw);
  if (!is_popup)
    new WindowPlacement(raw);
  return browser;
}

}  // namespace cef_engine

bool CefBrowserHost::CreateBrowser(
    const CefWindowInfo& window_info,
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefDictionaryValue> extra_info,
    CefRefPtr<CefRequestContext> request_context) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  CefRefPtr<CefBrowserImpl> browser = cef_engine::NewBrowser(
      client, CefBrowserImpl::Hosting::kNativeWindow, false);
  if (!browser)
    return false;
  QPointer<cef_engine::WebViewQt> window = browser->view();
  window->setWindowTitle(
      cef_engine::ToQString(CefString(window_info.window_name)));
  if (window_info.width > 0 && window_info.height > 0) {
    window->setGeometry(window_info.x, window_info.y, window_info.width,
                        window_info.height);
  }
  browser->NotifyCreated();
  browser->LoadURL(url);
  cef_engine::ShowWhenReady(window, cef_engine::ShowAndActivate(browser));
  return true;
}

CefRefPtr<CefWindow> CefWindow::CreateTopLevelWindow(
    CefRefPtr<CefWindowDelegate> delegate) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (!delegate)
    return nullptr;
  return CefWindowImpl::Create(cef_engine::ContextQt::Get(), delegate, QSize());
}

CefRefPtr<CefBrowserView> CefBrowserView::CreateBrowserView(
    CefRefPtr<CefClient> client,
    const CefString& url,
    const CefBrowserSettings& settings,
    CefRefPtr<CefDictionaryValue> extra_info,
    CefRefPtr<CefRequestContext> request_context,
    CefRefPtr<CefBrowserViewDelegate> delegate) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  CefRefPtr<CefBrowserImpl> browser = cef_engine::NewBrowser(
      client, CefBrowserImpl::Hosting::kBrowserView, false);
  if (!browser)
    return nullptr;
  CefRefPtr<CefBrowserView> view = new CefBrowserViewImpl(browser);
  browser->NotifyCreated();
  browser->LoadURL(url);
  return view;
}
