"""A private Wayland desktop per test: Debian's sway, headless, read and
driven through its own IPC (swaymsg), with keys typed through its virtual
keyboard (wtype). No XWayland: a client on it is a Wayland client or
nothing."""

import glob
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from .waiting import wait_for

CONFIG = """\
xwayland disable
output HEADLESS-1 resolution 1280x800
focus_on_window_activation focus
"""

# How long the virtual keyboard that keeps the seat's keyboard lives; past
# any test's deadline.
_KEYBOARD_S = 600


class Sway:
    """Owns one headless sway (and the keyboard it keeps) until stop().

    sway refuses to run as root: as root it runs in a user namespace of its
    own as user 1000, and its files in the private runtime folder, the
    Wayland socket among them, stay root's on this side. `wayland_display`
    is the socket's absolute path, which reaches a client whatever its own
    XDG_RUNTIME_DIR says.
    """

    def __init__(self, log_dir, start_timeout=15):
        self._procs = []
        self._log_dir = log_dir
        # Short: a socket's path must fit in 108 bytes.
        self.runtime = tempfile.mkdtemp(prefix="reelhaven-sway-")
        try:
            config = os.path.join(self.runtime, "config")
            with open(config, "w", encoding="utf-8") as f:
                f.write(CONFIG)
            env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                   "HOME": self.runtime, "XDG_RUNTIME_DIR": self.runtime,
                   "WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                   "WLR_LIBINPUT_NO_DEVICES": "1"}
            command = ["sway", "-c", config]
            if os.getuid() == 0:
                command = ["unshare", "--user", "--map-user=1000",
                           "--map-group=1000", *command]
            self._procs.append(subprocess.Popen(
                command, env=env, start_new_session=True,
                stdin=subprocess.DEVNULL, stdout=self._log("sway.log"),
                stderr=subprocess.STDOUT))
            self.ipc = wait_for(lambda: self._socket("sway-ipc.*.sock"),
                                start_timeout, "sway's IPC socket")
            self.wayland_display = wait_for(
                lambda: self._socket("wayland-[0-9]"), start_timeout,
                "sway's Wayland socket")
            wait_for(self._answers, start_timeout, "sway to answer")
            # The seat has a keyboard from here on: one that comes with each
            # key would reach a window only after its first keys went by.
            self._procs.append(subprocess.Popen(
                ["wtype", "-s", str(_KEYBOARD_S * 1000)], env=self.env(),
                start_new_session=True, stdin=subprocess.DEVNULL,
                stdout=self._log("keyboard.log"), stderr=subprocess.STDOUT))
            wait_for(lambda: self._seat_has_keyboard(), start_timeout,
                     "the virtual keyboard on sway's seat")
        except BaseException:
            self.stop()
            raise

    def _log(self, name):
        return open(os.path.join(self._log_dir, name), "wb")

    def _socket(self, pattern):
        found = glob.glob(os.path.join(self.runtime, pattern))
        return found[0] if found else None

    def _answers(self):
        try:
            self.message("get_version")
        except (subprocess.SubprocessError, ValueError):
            return False
        return True

    def _seat_has_keyboard(self):
        return any(device.get("type") == "keyboard"
                   for device in self.message("get_inputs"))

    def env(self):
        """What a client needs to reach this desktop."""
        return {"WAYLAND_DISPLAY": self.wayland_display,
                "XDG_RUNTIME_DIR": self.runtime}

    def message(self, kind, *payload):
        """swaymsg's answer to a message of `kind` (get_tree, command, ...),
        as JSON."""
        out = subprocess.run(
            ["swaymsg", "-s", self.ipc, "-r", "-t", kind, *payload],
            capture_output=True, timeout=5, check=True).stdout
        return json.loads(out)

    def command(self, text):
        """Runs a sway command; fails unless sway says it succeeded."""
        results = self.message("command", text)
        assert all(r.get("success") for r in results), (text, results)

    def windows(self, pid=None):
        """Every window on the desktop (tiled and floating) as sway's tree
        has it: shell, app_id, name (the caption), fullscreen_mode,
        inhibit_idle, focused, pid, id, rect, and `floating`; those of
        process `pid` only, when given."""
        found = []

        def walk(node, floating):
            if node.get("type") in ("con", "floating_con") and \
                    node.get("shell"):
                found.append(dict(node, floating=floating))
            for child in node.get("nodes", []):
                walk(child, floating)
            for child in node.get("floating_nodes", []):
                walk(child, True)

        walk(self.message("get_tree"), False)
        return [w for w in found if pid is None or w.get("pid") == pid]

    def wait_windows(self, pid, names, timeout=20):
        """Waits until process `pid` shows exactly windows of these names
        (in any order); returns them in the order given."""
        wanted = sorted(names)
        last = []

        def shown():
            last[:] = self.windows(pid)
            return sorted(w["name"] for w in last) == wanted

        try:
            wait_for(shown, timeout, f"windows named {wanted}")
        except AssertionError as e:
            raise AssertionError(
                f"{e}; shown: {[w['name'] for w in last]}") from None
        by_name = {w["name"]: w for w in last}
        return [by_name[n] for n in names]

    def wait_window(self, pid, predicate, what, timeout=20):
        """The first window of `pid` that `predicate` accepts, once there
        is one."""
        def found():
            return next((w for w in self.windows(pid) if predicate(w)), None)
        return wait_for(found, timeout, what)

    def focused(self):
        return next((w for w in self.windows() if w.get("focused")), None)

    def key(self, *names):
        """Types the keys (xkb names: "F11", "Escape", "a") into the focused
        window, each pressed and released."""
        args = []
        for name in names:
            args += ["-k", name]
        subprocess.run(["wtype", *args], env=self.env(), timeout=5,
                       check=True, stdin=subprocess.DEVNULL,
                       capture_output=True)

    def stop(self):
        for proc in reversed(self._procs):
            if proc.poll() is None:
                try:
                    os.killpg(proc.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            try:
                proc.wait(5)
            except subprocess.TimeoutExpired:
                pass
        self._procs = []
        shutil.rmtree(self.runtime, ignore_errors=True)
