// A page told to the profile's notification presenter
// (page_notifications.h).

#include "engine/qt/prompts/page_notifications.h"

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/process/profile_qt.h"
#include "engine/qt/prompts/desktop_notifications.h"

namespace cef_engine {

PageNotifications::PageNotifications(CefBrowserImpl* browser)
    : PageRoom(browser) {
  // The presenter forgets the page when Qt deletes it.
  if (DesktopNotifications* notifications = browser->profile()->notifications())
    notifications->WatchPage(page());
}

}  // namespace cef_engine
