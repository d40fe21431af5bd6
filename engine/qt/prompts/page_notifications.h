// A page's share of the profile's desktop notifications: the room that
// tells the profile's presenter (desktop_notifications.h) of the page, so
// that the page's notifications are credited to it, raise its window when
// clicked and go when it goes.

#ifndef ENGINE_QT_PROMPTS_PAGE_NOTIFICATIONS_H_
#define ENGINE_QT_PROMPTS_PAGE_NOTIFICATIONS_H_

#include "engine/qt/browser/page_room.h"

namespace cef_engine {

// A room of the page (page_room.h). Does nothing when the profile has no
// presenter.
class PageNotifications : public PageRoom {
  Q_OBJECT

 public:
  explicit PageNotifications(CefBrowserImpl* browser);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROMPTS_PAGE_NOTIFICATIONS_H_
