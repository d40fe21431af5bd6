// Shows pages' notifications through the desktop's notification service
// (org.freedesktop.Notifications on the session bus), and carries the
// user's clicks and closes back to the pages.

#ifndef ENGINE_QT_PROMPTS_DESKTOP_NOTIFICATIONS_H_
#define ENGINE_QT_PROMPTS_DESKTOP_NOTIFICATIONS_H_

#include <map>
#include <memory>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWebEngineNotification;
class QWebEnginePage;
class QWebEngineProfile;

namespace cef_engine {

// One per profile, a child of Qt's profile it presents for, made with it
// (CefInitialize's profile stage) and held by ProfileQt. What the
// service is sent: app_name "Reelhaven", the desktop entry's icon name,
// the page's title as the summary, and a body whose first line is the
// page's origin (every notification server shows the body; few show
// hints) followed by the page's text; the page's icon as "image-data";
// one "default" action. A notification with the tag of one still shown
// for the same origin replaces it (replaces_id).
//
// Qt does not say which page a notification comes from; it is credited to
// the page of its origin whose window is active, else the newest such
// page. That page's window is raised on a click, and its notifications
// are closed when it goes.
//
// Lives on the UI thread.
class DesktopNotifications : public QObject {
  Q_OBJECT

 public:
  explicit DesktopNotifications(QWebEngineProfile* profile);
  ~DesktopNotifications() override;

  // True when a notification service runs on the session bus, or the bus
  // can start one. Asked before a page is let to notify.
  static bool ServiceAvailable();

  // Every page of the profile, from its creation (page_notifications.h).
  void WatchPage(QWebEnginePage* page);

 private Q_SLOTS:
  void OnActionInvoked(uint id, const QString& action_key);
  void OnNotificationClosed(uint id, uint reason);

 private:
  struct Shown {
    std::unique_ptr<QWebEngineNotification> notification;
    QPointer<QWebEnginePage> page;
    // The service's id; 0 until its answer to Notify arrives.
    uint id = 0;
    // The page closed it before the service answered.
    bool close_when_shown = false;
  };

  void Present(std::unique_ptr<QWebEngineNotification> notification);
  QWebEnginePage* PageFor(const QWebEngineNotification& notification) const;
  void OnPageGone(QObject* page);
  // Removes `shown` from the desktop (when it is there) and forgets it.
  void CloseOnDesktop(Shown* shown);
  Shown* FindById(uint id);
  void Forget(Shown* shown);

  static void RaiseWindowOf(QWebEnginePage* page);

  // Oldest first; guarded, as pages go without telling.
  QList<QPointer<QWebEnginePage>> pages_;
  // By a key of this object's own, stable while a notification is shown.
  std::map<quint64, std::unique_ptr<Shown>> shown_;
  quint64 next_key_ = 1;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROMPTS_DESKTOP_NOTIFICATIONS_H_
