"""A service of the test's own on a private session bus: it owns a name
there and answers on a GLib loop in a thread of its own, so that the test
goes on while the client calls it."""

import threading

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib


class BusService:
    """Owns `name` on the bus at `address` until stop(). A subclass sets
    up what its calls use, then calls this constructor, and puts its
    objects on the bus in _serve(bus), on the service's thread."""

    def __init__(self, address, name, thread_name):
        self.address = address
        self._loop = None
        ready = threading.Event()
        self._thread = threading.Thread(target=self._run, args=(name, ready),
                                        name=thread_name, daemon=True)
        self._thread.start()
        assert ready.wait(10), f"{name} did not start on the test's bus"

    def _serve(self, bus):
        raise NotImplementedError

    def _run(self, name, ready):
        dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
        self._loop = GLib.MainLoop(GLib.MainContext.default())
        bus = dbus.bus.BusConnection(self.address)
        self._name = dbus.service.BusName(name, bus)
        self._serve(bus)
        ready.set()
        self._loop.run()

    def stop(self):
        if self._loop is not None:
            GLib.idle_add(self._loop.quit)
            self._thread.join(5)
