"""A private D-Bus session bus (dbus-daemon) for one test, and calls on it
through gdbus, as a desktop's own programs would make them."""

import os
import signal
import subprocess

from . import process_tree


class SessionBus:
    """Owns one dbus-daemon until stop(). Programs reach it through `env`.
    Settings read through GSettings stay in memory, so nothing of a run
    outlives it.

    `user` is a (uid, gid) pair to run the daemon as (None: this process's
    user): a session bus lets in only the account it runs as, so a client
    run as another user needs a bus of that user, as on a desktop.
    """

    def __init__(self, home, user=None):
        self.home = home
        self.user = user
        self._procs = []
        self.address = None
        try:
            daemon = self.start(["dbus-daemon", "--session", "--nofork",
                                 "--print-address=1"],
                                stdout=subprocess.PIPE)
            self.address = daemon.stdout.readline().decode().strip()
            if not self.address:
                raise RuntimeError("dbus-daemon gave no address")
        except BaseException:
            self.stop()
            raise

    @property
    def env(self):
        """What a program's environment needs to use this bus."""
        return {"DBUS_SESSION_BUS_ADDRESS": self.address}

    def full_env(self):
        env = dict(os.environ, HOME=self.home, GSETTINGS_BACKEND="memory")
        env.pop("AT_SPI_BUS_ADDRESS", None)
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        if self.address:
            env.update(self.env)
        return env

    def start(self, argv, stdout=subprocess.DEVNULL):
        """Starts a program on this bus; it is ended by stop()."""
        as_user = {}
        if self.user is not None:
            as_user = dict(user=self.user[0], group=self.user[1],
                           extra_groups=[])
        proc = subprocess.Popen(argv, env=self.full_env(), stdout=stdout,
                                stderr=subprocess.DEVNULL,
                                stdin=subprocess.DEVNULL,
                                start_new_session=True, **as_user)
        self._procs.append(proc)
        return proc

    def call(self, dest, path, method, *args):
        """gdbus's text of the reply, or None when the call failed."""
        out = subprocess.run(
            ["gdbus", "call", "--session", "--dest", dest, "--object-path",
             path, "--method", method, *args],
            env=self.full_env(), capture_output=True, text=True, timeout=10)
        return out.stdout.strip() if out.returncode == 0 else None

    def names(self):
        """The names on the bus; empty while it does not answer."""
        reply = self.call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                          "org.freedesktop.DBus.ListNames") or ""
        return [n.strip(" '") for n in reply.strip("()[],").split(",")
                if n.strip(" '")]

    def stop(self):
        """Ends every program started here, and whatever the bus started on
        a program's request (D-Bus activation) with them."""
        for proc in reversed(self._procs):
            activated = process_tree.descendants(proc.pid)
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            for pid in activated:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            proc.wait(10)
        self._procs = []
