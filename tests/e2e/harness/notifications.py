"""A small notification server on a private session bus: it records what
it is sent and can answer as a desktop would."""

import threading

import dbus.service
from gi.repository import GLib

from .bus_service import BusService
from .waiting import wait_for

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"


class _Server(dbus.service.Object):
    def __init__(self, bus, owner):
        super().__init__(bus, PATH)
        self._owner = owner

    @dbus.service.method(NAME, in_signature="susssasa{sv}i",
                         out_signature="u")
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions,
               hints, expire_timeout):
        return self._owner._notify(
            dict(app_name=str(app_name), replaces_id=int(replaces_id),
                 app_icon=str(app_icon), summary=str(summary), body=str(body),
                 actions=[str(a) for a in actions],
                 hints={str(k): v for k, v in hints.items()},
                 expire_timeout=int(expire_timeout)))

    @dbus.service.method(NAME, in_signature="u")
    def CloseNotification(self, id):
        self._owner._closed_by_client(int(id))

    @dbus.service.method(NAME, out_signature="as")
    def GetCapabilities(self):
        return ["actions", "body", "body-markup"]

    @dbus.service.method(NAME, out_signature="ssss")
    def GetServerInformation(self):
        return ("e2e", "reelhaven-tests", "1", "1.2")

    @dbus.service.signal(NAME, signature="us")
    def ActionInvoked(self, id, action_key):
        pass

    @dbus.service.signal(NAME, signature="uu")
    def NotificationClosed(self, id, reason):
        pass


class NotificationServer(BusService):
    """Owns org.freedesktop.Notifications on the bus at `address` until
    stop(); `env` points a client at that bus.

    `shown` maps the ids the server handed out to what was last sent for
    each; `notified` lists every Notify call in order; `closed_by_client`
    the ids the client asked to close.
    """

    def __init__(self, address):
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address}
        self.notified = []
        self.shown = {}
        self.closed_by_client = []
        self._lock = threading.Lock()
        self._next_id = 1
        self._server = None
        super().__init__(address, NAME, "notification-server")

    def _serve(self, bus):
        self._server = _Server(bus, self)

    def _notify(self, call):
        with self._lock:
            id = call["replaces_id"] or self._next_id
            if not call["replaces_id"]:
                self._next_id += 1
            call["id"] = id
            self.notified.append(call)
            self.shown[id] = call
            return id

    def _closed_by_client(self, id):
        with self._lock:
            self.closed_by_client.append(id)
            self.shown.pop(id, None)
        # As a server does: it says so.
        self._server.NotificationClosed(id, 3)

    def wait_notified(self, count, timeout=20):
        """Waits for the count-th Notify call; returns it."""
        return wait_for(
            lambda: len(self.notified) >= count and self.notified[count - 1],
            timeout, f"Notify call #{count} (seen {self.notified!r})")

    def click(self, id):
        """What a server sends when the user clicks a notification."""
        def send():
            self._server.ActionInvoked(id, "default")
            with self._lock:
                self.shown.pop(id, None)
            self._server.NotificationClosed(id, 2)
        GLib.idle_add(send)
