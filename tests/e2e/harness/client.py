"""The reelhaven process under test."""

import os
import signal
import socket
import subprocess
import time
import uuid

from . import process_tree
from .devtools import DevTools
from .session_bus import SessionBus
from .waiting import wait_for

RUN_TAG = "REELHAVEN_E2E_RUN"

# Variables that would change what the client does behind its command line.
_SCRUBBED = ("QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_REMOTE_DEBUGGING",
             "QTWEBENGINE_ENABLE_LINUX_ACCESSIBILITY", "AT_SPI_BUS_ADDRESS",
             "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "WAYLAND_DISPLAY",
             "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
             "all_proxy", "ALL_PROXY")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Client:
    """One started reelhaven, in its own session (process group); or, for
    the benchmarks, another program measured beside it the same way.

    args are str or bytes (bytes reach the client unchanged, for switch
    values that are not valid UTF-8). With devtools=True a free port is
    picked and --remote-debugging-port=N is appended, so `self.devtools`
    can read the pages. `env` adds or replaces environment variables (a
    locale, say). Output goes to `log_path`. `nice` is the niceness of the
    run (0 leaves it). `user` is a (uid, gid) pair to run it as, with no
    supplementary groups; None runs it as this process's user.

    It runs on a session bus, as in a desktop session: the one `env` names
    (DBUS_SESSION_BUS_ADDRESS), else `bus` (a SessionBus of the same user,
    shared by the clients of one test), else a private one of its own that
    ends with it. Never the bus of whoever runs the tests, and never none:
    without one, D-Bus clients start a bus daemon of their own through
    dbus-launch wherever it is installed, and that daemon outlives them.
    """

    def __init__(self, binary, args, display, home, cwd, log_path,
                 devtools=False, env=None, nice=0, user=None, bus=None):
        self.binary = os.path.realpath(binary)
        self.args = list(args)
        self.log_path = log_path
        self.devtools = None
        if devtools:
            port = free_port()
            self.args.append(f"--remote-debugging-port={port}")
            self.devtools = DevTools(port)
        self.tag = uuid.uuid4().hex
        extra = dict(env or {})
        runtime = os.path.join(home, ".runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        as_user = {}
        if user is not None:
            os.chown(runtime, *user)
            as_user = dict(user=user[0], group=user[1], extra_groups=[])
        self._own_bus = None
        if "DBUS_SESSION_BUS_ADDRESS" not in extra:
            if bus is None:
                bus = self._own_bus = SessionBus(home, user=user)
            extra.update(bus.env)
        env = {k: v for k, v in os.environ.items() if k not in _SCRUBBED}
        env.update(extra)
        env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                   NO_PROXY="*", no_proxy="*")
        env[RUN_TAG] = self.tag
        self.started = time.monotonic()
        try:
            with open(log_path, "ab") as log:
                self.proc = subprocess.Popen(
                    [self.binary, *self.args], env=env, cwd=cwd,
                    start_new_session=True, stdin=subprocess.DEVNULL,
                    stdout=log, stderr=subprocess.STDOUT,
                    preexec_fn=process_tree.niced(nice), **as_user)
        except BaseException:
            if self._own_bus:
                self._own_bus.stop()
            raise
        self.pid = self.proc.pid
        self._pidfd = None

    def alive(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=20):
        """Waits for the process to end; returns its exit code.

        A negative code is the signal that ended it.
        """
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(
                f"reelhaven (pid {self.pid}) still running after {timeout}s")

    def leftovers(self):
        """Pids of processes of this run other than the client itself: those
        with the run's tag in their environment, and those in the session
        the client was started in. Either alone misses some: a process may
        leave the session (a daemon), and Chromium's helpers of Qt
        WebEngine 6.10 blank the environment /proc shows when they write
        their process title over it."""
        found = set(process_tree.tagged(RUN_TAG, self.tag))
        found.update(process_tree.in_session(self.pid))
        found.discard(self.pid)
        return sorted(found)

    def wait_no_leftovers(self, timeout=10):
        wait_for(lambda: not self.leftovers(), timeout,
                 "every process of the run to end")

    def descendants(self):
        return process_tree.descendants(self.pid)

    def tree(self):
        """The process and its living descendants; empty once it ended."""
        return process_tree.tree(self.pid)

    def pidfd(self):
        """A descriptor that polls readable once the process has ended."""
        if self._pidfd is None:
            self._pidfd = os.pidfd_open(self.pid)
        return self._pidfd

    def log_text(self):
        try:
            with open(self.log_path, "rb") as f:
                return f.read().decode("utf-8", errors="replace")
        except OSError:
            return ""

    def kill(self):
        """Ends the run: its process group, then any stray process of it."""
        if self.proc.poll() is None:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            pass
        for pid in self.leftovers():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        if self._pidfd is not None:
            os.close(self._pidfd)
            self._pidfd = None
        if self._own_bus:
            self._own_bus.stop()
            self._own_bus = None
