"""A private X server per test: Xvfb on a free display, optionally openbox."""

import os
import select
import signal
import subprocess

from Xlib import X, display as xdisplay, error as xerror

from .process_tree import niced
from .waiting import wait_for

SCREEN = "1280x1024x24"


class XServer:
    """Owns one Xvfb (and openbox when asked) until stop().

    Xvfb picks the first free display itself (-displayfd) and reports its
    number only once it accepts connections, so no number is guessed and no
    lock file is raced for. `nice` is the niceness of both (0 leaves it).
    `screen` is Xvfb's screen, WIDTHxHEIGHTxDEPTH.
    """

    def __init__(self, log_dir, window_manager=False, start_timeout=15,
                 nice=0, screen=SCREEN):
        self.name = None
        self._procs = []
        self._log_dir = log_dir
        self._preexec = niced(nice)
        read_fd, write_fd = os.pipe()
        try:
            xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen,
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=[write_fd], start_new_session=True,
                preexec_fn=self._preexec, stdin=subprocess.DEVNULL,
                stdout=self._log("xvfb.log"), stderr=subprocess.STDOUT)
            self._procs.append(xvfb)
            os.close(write_fd)
            write_fd = None
            self.name = ":" + self._read_display_number(read_fd, start_timeout)
        except BaseException:
            if write_fd is not None:
                os.close(write_fd)
            self.stop()
            raise
        finally:
            os.close(read_fd)
        try:
            if window_manager:
                self._start_openbox(start_timeout)
        except BaseException:
            self.stop()
            raise

    def _log(self, name):
        return open(os.path.join(self._log_dir, name), "wb")

    def _read_display_number(self, fd, timeout):
        data = b""
        while not data.endswith(b"\n"):
            ready, _, _ = select.select([fd], [], [], timeout)
            if not ready:
                raise RuntimeError("Xvfb did not report a display in time")
            chunk = os.read(fd, 64)
            if not chunk:
                raise RuntimeError("Xvfb exited before reporting a display")
            data += chunk
        return data.decode().strip()

    def _start_openbox(self, timeout):
        env = dict(os.environ, DISPLAY=self.name, HOME=self._log_dir)
        self._procs.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=env, start_new_session=True,
            preexec_fn=self._preexec, stdin=subprocess.DEVNULL,
            stdout=self._log("openbox.log"), stderr=subprocess.STDOUT))
        dpy = xdisplay.Display(self.name)
        try:
            check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
            root = dpy.screen().root

            def managing():
                try:
                    prop = root.get_full_property(check, X.AnyPropertyType)
                except xerror.XError:
                    return False
                return prop is not None and len(prop.value) > 0

            wait_for(managing, timeout, "openbox to manage the screen")
        finally:
            dpy.close()

    def stop(self):
        # Window manager first, then the server; each by its own pid.
        for proc in reversed(self._procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait(5)
        self._procs = []
