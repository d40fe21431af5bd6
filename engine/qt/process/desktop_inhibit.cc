// The desktop's idle inhibit (desktop_inhibit.h). One inhibit for the
// process however many pages hold it, asked without blocking the UI
// thread: the answer comes back on Qt's session-bus connection.

#include "engine/qt/process/desktop_inhibit.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QString>

#include "engine/qt/core/ui_thread.h"

namespace cef_engine {

namespace {

// The services, in the order Chromium prefers them.
struct Service {
  const char* name;
  const char* path;
  const char* interface;
  const char* release;  // The method that gives an inhibit back.
};
constexpr Service kGnome = {"org.gnome.SessionManager",
                            "/org/gnome/SessionManager",
                            "org.gnome.SessionManager", "Uninhibit"};
constexpr Service kFreedesktop = {"org.freedesktop.ScreenSaver",
                                  "/org/freedesktop/ScreenSaver",
                                  "org.freedesktop.ScreenSaver", "UnInhibit"};
// GNOME's flag for "the session is not idle", which keeps the screen on.
constexpr uint kGnomeInhibitIdle = 8;

const char kReason[] = "Playing a video";

// UI thread only.
int holds = 0;
bool asking = false;               // An Inhibit is on its way.
const Service* granted = nullptr;  // The service that holds our cookie.
uint cookie = 0;

void GiveBack() {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(granted->name), QString::fromLatin1(granted->path),
      QString::fromLatin1(granted->interface),
      QString::fromLatin1(granted->release));
  call << cookie;
  // Nothing to wait for: a service that has gone holds nothing.
  QDBusConnection::sessionBus().send(call);
  granted = nullptr;
  cookie = 0;
}

void Ask(const Service& service);

void Answered(const Service& service, QDBusPendingCallWatcher* watcher) {
  watcher->deleteLater();
  QDBusPendingReply<uint> reply = *watcher;
  if (reply.isError()) {
    // Not this desktop's service: the next one, else nothing.
    if (&service == &kGnome) {
      Ask(kFreedesktop);
      return;
    }
    asking = false;
    return;
  }
  asking = false;
  granted = &service;
  cookie = reply.value();
  // Let go of meanwhile.
  if (holds == 0)
    GiveBack();
}

void Ask(const Service& service) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  const QString application = QGuiApplication::desktopFileName().isEmpty()
                                  ? QCoreApplication::applicationName()
                                  : QGuiApplication::desktopFileName();
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromLatin1(service.name), QString::fromLatin1(service.path),
      QString::fromLatin1(service.interface), QStringLiteral("Inhibit"));
  if (&service == &kGnome) {
    // No window to name: the inhibit is the process's, for all its pages.
    call << application << uint(0) << QString::fromLatin1(kReason)
         << kGnomeInhibitIdle;
  } else {
    call << application << QString::fromLatin1(kReason);
  }
  asking = true;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), qApp);
  QObject::connect(
      watcher, &QDBusPendingCallWatcher::finished, qApp,
      [&service](QDBusPendingCallWatcher* done) { Answered(service, done); });
}

}  // namespace

void HoldDesktopIdleInhibit() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (holds++ == 0 && !asking && !granted)
    Ask(kGnome);
}

void ReleaseDesktopIdleInhibit() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (holds == 0 || --holds > 0)
    return;
  // An answer still on its way is given back when it comes (Answered).
  if (granted)
    GiveBack();
}

}  // namespace cef_engine
