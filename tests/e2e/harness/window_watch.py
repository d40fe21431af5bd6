"""Every top-level window of a display followed through X events, for the
benchmarks: a caption is seen the moment it is written, with no polling of
the window tree, so the time it took is the program's and not ours."""

import select
import time

from Xlib import X, error as xerror


class Exited(Exception):
    """The watched process ended before what was awaited happened."""


class WindowWatch:
    """Tracks the top-level windows of an X11 connection (harness.x11.X11),
    which it then owns the event queue of.

    The root's SubstructureNotify reports each new top-level window; each is
    then watched for its own property, map and destroy events. A window
    manager reparents client windows into frames afterwards; the client
    window keeps the events selected on it, so it stays tracked.
    """

    def __init__(self, x11):
        self.x11 = x11
        self.dpy = x11.dpy
        self._net_wm_name = self.dpy.intern_atom("_NET_WM_NAME")
        self._wm_name = self.dpy.intern_atom("WM_NAME")
        self.windows = {}  # X id -> {"name": str or None, "mapped": bool}
        x11.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.dpy.sync()
        self._rescan()

    def _track(self, wid):
        if wid in self.windows:
            return
        window = self.dpy.create_resource_object("window", wid)
        window.change_attributes(
            event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
        self.windows[wid] = {"name": None, "mapped": False}
        try:
            # Read after selecting, so no later change can be missed.
            self.windows[wid]["mapped"] = (
                window.get_attributes().map_state != X.IsUnmapped)
        except xerror.XError:
            self.windows.pop(wid, None)
            return
        self._read_name(wid)

    def _read_name(self, wid):
        name = self.x11.name(wid)
        if name is None:
            self.windows.pop(wid, None)
        else:
            self.windows[wid]["name"] = name

    def _rescan(self):
        try:
            for child in self.x11.root.query_tree().children:
                self._track(child.id)
        except xerror.XError:
            pass

    def _handle(self, ev):
        kind = ev.type
        if kind == X.CreateNotify:
            self._track(ev.window.id)
        elif kind == X.DestroyNotify:
            self.windows.pop(ev.window.id, None)
        elif kind in (X.MapNotify, X.UnmapNotify):
            if ev.window.id in self.windows:
                self.windows[ev.window.id]["mapped"] = kind == X.MapNotify
        elif kind == X.PropertyNotify:
            if ev.window.id in self.windows and ev.atom in (self._net_wm_name,
                                                            self._wm_name):
                self._read_name(ev.window.id)

    def drain(self):
        """Takes in every event that has arrived."""
        while self.dpy.pending_events():
            self._handle(self.dpy.next_event())

    def titled(self, title):
        """X ids of the mapped top-level windows captioned `title`."""
        return sorted(wid for wid, w in self.windows.items()
                      if w["mapped"] and w["name"] == title)

    def wait(self, condition, timeout, pidfd=None):
        """Waits until condition() is true; returns (monotonic time, value).

        Raises Exited if the process behind `pidfd` ends first, TimeoutError
        after `timeout` seconds.
        """
        deadline = time.monotonic() + timeout
        next_rescan = time.monotonic() + 0.25
        while True:
            self.drain()
            value = condition()
            if value:
                return time.monotonic(), value
            now = time.monotonic()
            if now >= deadline:
                raise TimeoutError
            if now >= next_rescan:
                # Belt and braces: a window created between two reads.
                self._rescan()
                next_rescan = now + 0.25
            fds = [self.dpy.fileno()] + ([pidfd] if pidfd is not None else [])
            ready, _, _ = select.select(fds, [], [],
                                        min(deadline, next_rescan) - now)
            if pidfd is not None and pidfd in ready:
                raise Exited

    def shown(self, wid):
        """(x, y, width, height, viewable) of a client window in root
        coordinates; None if it is gone."""
        try:
            return (*self.x11.geometry(wid), self.x11.exists(wid))
        except xerror.XError:
            return None
