"""Looking at and acting on X11 windows the way a user or window manager would."""

import os
import subprocess

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from .waiting import wait_for


class X11:
    """One Xlib connection to a test's display.

    Windows are handled by their X ids (ints). Every query tolerates windows
    that vanish while it runs: a gone window is simply not listed.

    Note: Qt maps a new browser window, then unmaps it and maps a fresh X
    window for it some 15 ms later, once the web view's GPU-composited child
    arrives. An id read before the page has rendered anything may therefore
    go stale; take ids after a caption set by the page or after the document
    has loaded, or look windows up by caption.
    """

    def __init__(self, display_name):
        self.display_name = display_name
        self.dpy = xdisplay.Display(display_name)
        # Errors of requests without replies (a message to a window that has
        # just gone) arrive asynchronously; they say nothing about the client.
        self.dpy.set_error_handler(lambda *args: None)
        self.root = self.dpy.screen().root
        atom = self.dpy.intern_atom
        self._net_wm_pid = atom("_NET_WM_PID")
        self._net_wm_name = atom("_NET_WM_NAME")
        self._wm_protocols = atom("WM_PROTOCOLS")
        self._wm_delete_window = atom("WM_DELETE_WINDOW")

    def close(self):
        self.dpy.close()

    # Queries ----------------------------------------------------------------

    def _all_windows(self):
        stack, found = [self.root], []
        while stack:
            window = stack.pop()
            try:
                children = window.query_tree().children
            except xerror.XError:
                continue
            found.extend(children)
            stack.extend(children)
        return found

    def _pid_of(self, window):
        prop = window.get_full_property(self._net_wm_pid, X.AnyPropertyType)
        return prop.value[0] if prop is not None and len(prop.value) else None

    def windows(self, pid, include_transients=True):
        """Ids of the viewable top-level client windows that `pid` owns.

        Ownership is _NET_WM_PID, which Qt sets on its top-level windows; this
        works with and without a window manager (which reparents clients into
        frames). Transient windows are dialogs such as "Save As".
        """
        ids = []
        for window in self._all_windows():
            try:
                if self._pid_of(window) != pid:
                    continue
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if not include_transients and window.get_wm_transient_for():
                    continue
            except xerror.XError:
                continue
            ids.append(window.id)
        return sorted(ids)

    def name(self, wid):
        """The caption: _NET_WM_NAME (UTF-8), else WM_NAME; None if gone."""
        window = self.dpy.create_resource_object("window", wid)
        try:
            prop = window.get_full_property(self._net_wm_name,
                                            X.AnyPropertyType)
            if prop is not None:
                return _text(prop.value, "utf-8")
            prop = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        except xerror.XError:
            return None
        return _text(prop.value, "latin-1") if prop is not None else ""

    def names(self, pid, include_transients=True):
        """{window id: caption} for the windows of `pid`."""
        result = {}
        for wid in self.windows(pid, include_transients):
            name = self.name(wid)
            if name is not None:
                result[wid] = name
        return result

    def find(self, pid, name):
        """Ids of the windows of `pid` whose caption is exactly `name`."""
        return [wid for wid, caption in self.names(pid).items()
                if caption == name]

    def geometry(self, wid):
        """(x, y, width, height) of the client area in root coordinates."""
        window = self.dpy.create_resource_object("window", wid)
        geometry = window.get_geometry()
        origin = window.translate_coords(self.root, 0, 0)
        return (-origin.x, -origin.y, geometry.width, geometry.height)

    def exists(self, wid):
        window = self.dpy.create_resource_object("window", wid)
        try:
            return window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return False

    # Waits ------------------------------------------------------------------

    def wait_windows(self, pid, count, timeout=20, include_transients=False):
        """Waits until `pid` shows exactly `count` windows; returns their ids."""
        return wait_for(
            lambda: (lambda ids: ids if len(ids) == count else None)(
                self.windows(pid, include_transients)),
            timeout, f"{count} window(s) of pid {pid}")

    def wait_captions(self, pid, expected, timeout=20):
        """Waits until the captions of the browser windows of `pid` (dialogs
        left out), sorted, equal `expected`; returns them."""
        expected = sorted(expected)
        return wait_for(
            lambda: (lambda c: c if c == expected else None)(
                sorted(self.names(pid, include_transients=False).values())),
            timeout, f"windows of pid {pid} captioned {expected}")

    def wait_caption(self, wid, caption, timeout=20):
        wait_for(lambda: self.exists(wid) and self.name(wid) == caption,
                 timeout,
                 f"caption {caption!r} on window {wid:#x} "
                 f"(now {self.name(wid)!r})")

    def wait_window_named(self, pid, name, timeout=20):
        return wait_for(lambda: self.find(pid, name), timeout,
                        f"a window of pid {pid} named {name!r}")[0]

    def wait_gone(self, wid, timeout=20):
        wait_for(lambda: not self.exists(wid), timeout,
                 f"window {wid:#x} to go away")

    # Actions ----------------------------------------------------------------

    def request_close(self, wid):
        """Asks a window to close as a window manager does: WM_DELETE_WINDOW.

        The window is never destroyed from here; the client decides.
        """
        window = self.dpy.create_resource_object("window", wid)
        message = xevent.ClientMessage(
            window=window, client_type=self._wm_protocols,
            data=(32, [self._wm_delete_window, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.dpy.sync()

    def xdotool(self, *args, timeout=15):
        env = dict(os.environ, DISPLAY=self.display_name)
        subprocess.run(["xdotool", *map(str, args)], env=env, check=True,
                       timeout=timeout, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

    def key(self, wid, *keys):
        """Focuses `wid` (waiting until it has the focus) and presses keys."""
        self.xdotool("windowfocus", "--sync", wid, "key", *keys)

    def type_text(self, wid, text):
        self.xdotool("windowfocus", "--sync", wid, "type", text)

    def click(self, wid, x, y, button=1):
        """A real pointer click at (x, y) inside window `wid`."""
        self.xdotool("mousemove", "--window", wid, "--sync", x, y,
                     "click", button)


def _text(value, fallback):
    if isinstance(value, str):
        return value
    data = bytes(value)
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode(fallback, errors="replace")
