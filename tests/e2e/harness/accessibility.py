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

from .waiting import wait_for

PROBE = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                     "atspi_probe.py")
BUS = ("--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus")


class AccessibilityBus:
    """Owns a session bus and the accessibility bus launched on it until
    stop(). Settings stay in memory (GSETTINGS_BACKEND), so nothing of a
    run outlives it."""

    def __init__(self, home, start_timeout=15):
        self._procs = []
        self._base = dict(os.environ, HOME=home, GSETTINGS_BACKEND="memory")
        for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS"):
            self._base.pop(name, None)
        try:
            daemon = self._start(["dbus-daemon", "--session", "--nofork",
                                  "--print-address=1"],
                                 stdout=subprocess.PIPE)
            self.address = daemon.stdout.readline().decode().strip()
            if not self.address:
                raise RuntimeError("dbus-daemon gave no address")
            self._start(["/usr/libexec/at-spi-bus-launcher",
                         "--launch-immediately"])
            wait_for(lambda: self._gdbus("--method",
                                         "org.a11y.Bus.GetAddress"),
                     start_timeout, "the accessibility bus to start")
        except BaseException:
            self.stop()
            raise

    def _start(self, argv, stdout=subprocess.DEVNULL):
        proc = subprocess.Popen(argv, env=self.env_all(), stdout=stdout,
                                stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL,
                                start_new_session=True)
        self._procs.append(proc)
        return proc

    def env_all(self):
        env = dict(self._base)
        if getattr(self, "address", None):
            env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        return env

    @property
    def env(self):
        """What a client's environment needs to find this desktop's bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address}

    def _gdbus(self, *args):
        out = subprocess.run(["gdbus", "call", "--session", *BUS, *args],
                             env=self.env_all(), capture_output=True,
                             text=True, timeout=10)
        return out.stdout if out.returncode == 0 else None

    def set_screen_reader(self, on):
        assert self._gdbus("--method", "org.freedesktop.DBus.Properties.Set",
                           "org.a11y.Status", "ScreenReaderEnabled",
                           "<true>" if on else "<false>") is not None

    def probe(self, *args):
        out = subprocess.run([sys.executable, PROBE, *map(str, args)],
                             env=self.env_all(), capture_output=True,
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

    def stop(self):
        for proc in reversed(self._procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, 9)
                except ProcessLookupError:
                    pass
            proc.wait(10)
        self._procs = []


class EventListener:
    """The events of one process that reach the accessibility bus, as dicts
    (type, role, name, detail1), from the moment the constructor returns."""

    def __init__(self, bus, pid, start_timeout=15):
        self._proc = bus._start([sys.executable, PROBE, "listen", str(pid)],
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
