"""A desktop's accessibility bus of the test's own: a private session bus
(dbus-daemon) with Debian's at-spi2-core bus launcher on it, and a way to
switch the screen reader on as Orca does (org.a11y.Status), plus what
assistive technology then sees of a client (atspi_probe.py, run under the
same bus)."""

import json
import os
import queue
import subprocess
import sys
import threading

from .session_bus import SessionBus
from .waiting import wait_for

PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                     "atspi_probe.py")


class AccessibilityBus(SessionBus):
    """A session bus with the accessibility bus launched on it, both owned
    until stop()."""

    def __init__(self, home, start_timeout=15):
        super().__init__(home)
        try:
            self.start(["/usr/libexec/at-spi-bus-launcher",
                        "--launch-immediately"])
            wait_for(lambda: self._status("org.a11y.Bus.GetAddress"),
                     start_timeout, "the accessibility bus to start")
        except BaseException:
            self.stop()
            raise

    def _status(self, method, *args):
        return self.call("org.a11y.Bus", "/org/a11y/bus", method, *args)

    def set_screen_reader(self, on):
        assert self._status("org.freedesktop.DBus.Properties.Set",
                            "org.a11y.Status", "ScreenReaderEnabled",
                            "<true>" if on else "<false>") is not None

    def probe(self, *args):
        out = subprocess.run([sys.executable, PROBE, *map(str, args)],
                             env=self.full_env(), capture_output=True,
                             text=True, timeout=30)
        if out.returncode != 0:
            raise RuntimeError(f"atspi probe {args}: {out.stderr}")
        return out.stdout.strip()

    def tree(self, pid):
        """The client's accessibility tree: dicts of role, name, depth."""
        return json.loads(self.probe("tree", pid))

    def act(self, pid, role, name):
        return self.probe("act", pid, role, name)

    def listen(self, pid):
        return EventListener(self, pid)


class EventListener:
    """The events of one process that reach the accessibility bus, as dicts
    (type, role, name, detail1), from the moment the constructor returns."""

    def __init__(self, bus, pid, start_timeout=15):
        self._proc = bus.start([sys.executable, PROBE, "listen", str(pid)],
                                stdout=subprocess.PIPE)
        self._lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()
        self.events = []
        wait_for(lambda: self._drain() or "ready" in self.events,
                 start_timeout, "the event listener to register")
        self.events.remove("ready")

    def _read(self):
        for line in self._proc.stdout:
            self._lines.put(line.decode().strip())

    def _drain(self):
        while True:
            try:
                line = self._lines.get_nowait()
            except queue.Empty:
                return False
            self.events.append(line if line == "ready" else json.loads(line))

    def wait(self, predicate, timeout, what):
        """Waits for an event satisfying `predicate`; returns it."""
        def seen():
            self._drain()
            return next((e for e in self.events if predicate(e)), None)
        return wait_for(seen, timeout, what)
