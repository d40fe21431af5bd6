"""The screen's keepers as a test sees them: the X server's own
screensaver (MIT-SCREEN-SAVER, read from the server), and a recording
org.freedesktop.ScreenSaver service, or GNOME's session manager, on a
private session bus, which is where the desktop is asked to keep the
screen on."""

import os
import subprocess
import threading

import dbus.service

from .bus_service import BusService
from .waiting import wait_for

NAME = "org.freedesktop.ScreenSaver"
PATH = "/org/freedesktop/ScreenSaver"
GNOME_NAME = "org.gnome.SessionManager"
GNOME_PATH = "/org/gnome/SessionManager"


class XScreenSaver:
    """The screensaver of the X server behind `x11` (harness.x11.X11),
    set to blank after `timeout` seconds without input."""

    def __init__(self, x11, timeout):
        self._x11 = x11
        subprocess.run(["xset", "s", str(timeout), str(timeout)],
                       env=dict(os.environ, DISPLAY=x11.display_name),
                       check=True, timeout=10)

    def _info(self):
        return self._x11.root.screensaver_query_info()

    def on(self):
        """Whether the server has blanked the screen."""
        return self._info().state == 1  # ScreenSaverOn

    def idle(self):
        """Seconds since the server's last input."""
        return self._info().idle / 1000

    def wait_on(self, timeout):
        wait_for(self.on, timeout, "the X screensaver to come on")


class _Service(dbus.service.Object):
    def __init__(self, bus, owner):
        super().__init__(bus, PATH)
        self._owner = owner

    @dbus.service.method(NAME, in_signature="ss", out_signature="u")
    def Inhibit(self, application, reason):
        return self._owner._inhibit(str(application), str(reason))

    @dbus.service.method(NAME, in_signature="u")
    def UnInhibit(self, cookie):
        self._owner._uninhibit(int(cookie))


class _GnomeService(dbus.service.Object):
    """The inhibit part of GNOME's session manager; calls are recorded
    under the freedesktop names, with the flags as the reason's suffix."""

    def __init__(self, bus, owner):
        super().__init__(bus, GNOME_PATH)
        self._owner = owner

    @dbus.service.method(GNOME_NAME, in_signature="susu", out_signature="u")
    def Inhibit(self, application, toplevel_xid, reason, flags):
        return self._owner._inhibit(str(application),
                                    f"{reason} (flags {int(flags)})")

    @dbus.service.method(GNOME_NAME, in_signature="u")
    def Uninhibit(self, cookie):
        self._owner._uninhibit(int(cookie))


class ScreenSaverService(BusService):
    """Owns org.freedesktop.ScreenSaver (or, with `gnome`, GNOME's session
    manager) on the bus at `address` until stop(). `held` is the set of cookies handed out and not yet given back;
    `calls` lists ("Inhibit", application, reason) and ("UnInhibit",
    cookie) in order."""

    def __init__(self, address, gnome=False):
        self._gnome = gnome
        self.calls = []
        self.held = set()
        self._lock = threading.Lock()
        self._next = 1
        super().__init__(address, GNOME_NAME if gnome else NAME,
                         "screen-saver-service")

    def _serve(self, bus):
        service = _GnomeService if self._gnome else _Service
        self._service = service(bus, self)

    def _inhibit(self, application, reason):
        with self._lock:
            cookie = self._next
            self._next += 1
            self.calls.append(("Inhibit", application, reason))
            self.held.add(cookie)
            return cookie

    def _uninhibit(self, cookie):
        with self._lock:
            self.calls.append(("UnInhibit", cookie))
            self.held.discard(cookie)

    def holding(self):
        with self._lock:
            return bool(self.held)
