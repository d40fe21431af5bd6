// Owns the route of a page's notifications to the desktop and back:
// Notify, CloseNotification, ActionInvoked and NotificationClosed.

#include "engine/qt/prompts/desktop_notifications.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QUrl>
#include <QVariantMap>
#include <QWebEngineNotification>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "engine/qt/core/origin_text.h"
#include "engine/qt/core/ui_thread.h"
#include "include/internal/cef_types.h"
#include "x11/x11_window.h"

namespace cef_engine {

namespace {

const char kService[] = "org.freedesktop.Notifications";
const char kPath[] = "/org/freedesktop/Notifications";
const char kInterface[] = "org.freedesktop.Notifications";
// Icons past this size are scaled down: no server shows them larger, and
// the message stays small.
constexpr int kMaxIconSide = 256;

bool SameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme() == b.scheme() && a.host() == b.host() &&
         a.port(-1) == b.port(-1);
}

// Servers that take markup in the body would read a page's "<" as the
// start of a tag: the text is escaped, and shown as written.
QString BodyText(const QWebEngineNotification& notification) {
  QString body = OriginText(notification.origin());
  if (!notification.message().isEmpty())
    body += QLatin1Char('\n') + notification.message();
  return body.toHtmlEscaped();
}

// The "image-data" hint: (iiibiiay) width, height, row stride, alpha,
// bits per sample, channels, pixels.
QVariant ImageHint(QImage image) {
  if (image.width() > kMaxIconSide || image.height() > kMaxIconSide)
    image = image.scaled(kMaxIconSide, kMaxIconSide, Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
  image = image.convertToFormat(QImage::Format_RGBA8888);
  QDBusArgument argument;
  argument.beginStructure();
  argument << image.width() << image.height()
           << static_cast<int>(image.bytesPerLine()) << true << 8 << 4
           << QByteArray(reinterpret_cast<const char*>(image.constBits()),
                         static_cast<int>(image.sizeInBytes()));
  argument.endStructure();
  return QVariant::fromValue(argument);
}

}  // namespace

DesktopNotifications::DesktopNotifications(QWebEngineProfile* profile)
    : QObject(profile) {
  profile->setNotificationPresenter(
      [this](std::unique_ptr<QWebEngineNotification> notification) {
        Present(std::move(notification));
      });
  // Heard from the owner of the service's name only.
  QDBusConnection bus = QDBusConnection::sessionBus();
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"),
              this, SLOT(OnActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"),
              this, SLOT(OnNotificationClosed(uint, uint)));
}

DesktopNotifications::~DesktopNotifications() {
  // What the process showed goes with it.
  while (!shown_.empty())
    CloseOnDesktop(shown_.begin()->second.get());
}

bool DesktopNotifications::ServiceAvailable() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface())
    return false;
  if (bus.interface()->isServiceRegistered(QString::fromLatin1(kService)))
    return true;
  const QDBusReply<QStringList> activatable =
      bus.interface()->activatableServiceNames();
  return activatable.isValid() &&
         activatable.value().contains(QString::fromLatin1(kService));
}

void DesktopNotifications::WatchPage(QWebEnginePage* page) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  pages_.append(page);
  connect(page, &QObject::destroyed, this,
          [this](QObject* gone) { OnPageGone(gone); });
}

QWebEnginePage* DesktopNotifications::PageFor(
    const QWebEngineNotification& notification) const {
  QWebEnginePage* newest = nullptr;
  for (const QPointer<QWebEnginePage>& page : pages_) {
    if (!page || !SameOrigin(page->url(), notification.origin()))
      continue;
    QWebEngineView* view = QWebEngineView::forPage(page);
    if (view && view->window()->isActiveWindow())
      return page;
    newest = page;
  }
  return newest;
}

void DesktopNotifications::Present(
    std::unique_ptr<QWebEngineNotification> notification) {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  uint replaces_id = 0;
  if (!notification->tag().isEmpty()) {
    for (auto& [key, earlier] : shown_) {
      if (earlier->notification->tag() == notification->tag() &&
          SameOrigin(earlier->notification->origin(), notification->origin())) {
        replaces_id = earlier->id;
        // Replaced on the desktop by the new one: forgotten, not closed.
        Forget(earlier.get());
        break;
      }
    }
  }

  const quint64 key = next_key_++;
  auto shown = std::make_unique<Shown>();
  shown->page = PageFor(*notification);
  QWebEngineNotification* raw = notification.get();
  shown->notification = std::move(notification);
  shown_[key] = std::move(shown);
  // The page's close().
  connect(raw, &QWebEngineNotification::closed, this, [this, key] {
    auto it = shown_.find(key);
    if (it != shown_.end())
      CloseOnDesktop(it->second.get());
  });

  QVariantMap hints;
  hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("reelhaven"));
  if (!raw->icon().isNull())
    hints.insert(QStringLiteral("image-data"), ImageHint(raw->icon()));
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, kInterface, QStringLiteral("Notify"));
  call << QStringLiteral("Reelhaven") << replaces_id
       << QStringLiteral("reelhaven") << raw->title() << BodyText(*raw)
       << QStringList{QStringLiteral("default"), tr("Open")} << hints
       << int(-1);
  auto* watcher = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, key](QDBusPendingCallWatcher* finished) {
            finished->deleteLater();
            const QDBusPendingReply<uint> reply = *finished;
            auto it = shown_.find(key);
            if (it == shown_.end())
              return;  // Replaced or its page gone meanwhile.
            Shown* shown = it->second.get();
            if (reply.isError()) {
              // Not on the desktop: the page learns it is gone.
              shown->notification->close();
              Forget(shown);
              return;
            }
            shown->id = reply.value();
            if (shown->close_when_shown) {
              CloseOnDesktop(shown);
              return;
            }
            shown->notification->show();
          });
}

void DesktopNotifications::CloseOnDesktop(Shown* shown) {
  if (shown->id == 0) {
    // Asked for but not yet on the desktop: closed once it is.
    shown->close_when_shown = true;
    return;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, kInterface, QStringLiteral("CloseNotification"));
  call << shown->id;
  QDBusConnection::sessionBus().asyncCall(call);
  Forget(shown);
}

DesktopNotifications::Shown* DesktopNotifications::FindById(uint id) {
  if (id == 0)
    return nullptr;
  for (auto& [key, shown] : shown_) {
    if (shown->id == id)
      return shown.get();
  }
  return nullptr;
}

void DesktopNotifications::Forget(Shown* shown) {
  for (auto it = shown_.begin(); it != shown_.end(); ++it) {
    if (it->second.get() == shown) {
      // Out of the map first: deleting the notification may emit.
      std::unique_ptr<Shown> gone = std::move(it->second);
      shown_.erase(it);
      gone->notification->disconnect(this);
      return;
    }
  }
}

void DesktopNotifications::OnPageGone(QObject* page) {
  pages_.removeAll(nullptr);
  pages_.removeAll(static_cast<QWebEnginePage*>(page));
  // QPointer has let go already: the ones credited to no live page are
  // that page's.
  std::vector<Shown*> orphans;
  for (auto& [key, shown] : shown_) {
    if (!shown->page)
      orphans.push_back(shown.get());
  }
  for (Shown* shown : orphans)
    CloseOnDesktop(shown);
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action_key) {
  Shown* shown = FindById(id);
  if (!shown || action_key != QLatin1String("default"))
    return;
  if (shown->page)
    RaiseWindowOf(shown->page);
  shown->notification->click();
}

void DesktopNotifications::OnNotificationClosed(uint id, uint reason) {
  Shown* shown = FindById(id);
  if (!shown)
    return;
  // Gone from the desktop (expired, dismissed, or clicked away): the page
  // hears its close event.
  shown->notification->close();
  Forget(shown);
}

// Qt's own activation request is one a window manager may refuse as focus
// stealing; a click on the notification is the user's, so the request
// says so (source indication 2), as a pager's would.
void DesktopNotifications::RaiseWindowOf(QWebEnginePage* page) {
  QWebEngineView* view = QWebEngineView::forPage(page);
  if (!view)
    return;
  QWidget* window = view->window();
  // A fullscreen or maximised window stays as it is.
  if (window->isMinimized())
    window->showNormal();
  window->raise();
  window->activateWindow();
  x11_window::RequestActivation(cef_get_xdisplay(),
                                static_cast<unsigned long>(window->winId()));
}

}  // namespace cef_engine
