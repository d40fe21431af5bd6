"""Looking at and acting on X11 windows the way a user or window manager would."""

import ctypes
import ctypes.util
import os
import subprocess

from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from .waiting import WaitTimeout, wait_for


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
        self._libx11 = None

    def close(self):
        if self._libx11 is not None:
            self._libx11.close()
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

    def pid(self, wid):
        """The _NET_WM_PID of a window; None if unset or gone."""
        try:
            return self._pid_of(self.dpy.create_resource_object("window", wid))
        except xerror.XError:
            return None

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

    def popups(self, pid):
        """{id: viewable} for the override-redirect windows of `pid`, mapped
        or not: menus and completion lists. Qt keeps a popup's X window once
        it has made it, and only maps and unmaps it afterwards."""
        found = {}
        for window in self._all_windows():
            try:
                if self._pid_of(window) != pid:
                    continue
                attributes = window.get_attributes()
            except xerror.XError:
                continue
            if attributes.override_redirect:
                found[window.id] = attributes.map_state == X.IsViewable
        return found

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

    def wm_names(self, wid):
        """(_NET_WM_NAME, WM_NAME) of a window, each decoded on its own.

        WM_NAME is decoded by libX11 from whatever encoding it was written in
        (STRING, COMPOUND_TEXT, UTF8_STRING), as a window manager reading the
        legacy property would. A property that is not set reads None; a gone
        window gives (None, None).
        """
        window = self.dpy.create_resource_object("window", wid)
        try:
            net = window.get_full_property(self._net_wm_name,
                                           X.AnyPropertyType)
            legacy = window.get_full_property(Xatom.WM_NAME,
                                              X.AnyPropertyType)
        except xerror.XError:
            return (None, None)
        if legacy is not None:
            if self._libx11 is None:
                self._libx11 = _LibX11(self.display_name)
            legacy = self._libx11.text_property_to_utf8(
                bytes(_as_bytes(legacy.value)), legacy.property_type)
        return (_text(net.value, "utf-8") if net is not None else None,
                legacy)

    def transient_for(self, wid):
        """The window `wid` is transient for (WM_TRANSIENT_FOR), or None."""
        window = self.dpy.create_resource_object("window", wid)
        try:
            owner = window.get_wm_transient_for()
        except xerror.XError:
            return None
        return owner.id if owner else None

    def parent(self, wid):
        """The X parent: the root, or a window manager's frame."""
        window = self.dpy.create_resource_object("window", wid)
        return window.query_tree().parent.id

    def frame_extents(self, wid):
        """_NET_FRAME_EXTENTS (left, right, top, bottom), or None."""
        return self._cardinals(wid, "_NET_FRAME_EXTENTS")

    def size_hints(self, wid):
        """WM_NORMAL_HINTS as {"min": (w, h) or None, "max": (w, h) or None}."""
        window = self.dpy.create_resource_object("window", wid)
        hints = window.get_wm_normal_hints()
        if hints is None:
            return {"min": None, "max": None}
        flags = hints.flags
        return {
            "min": ((hints.min_width, hints.min_height)
                    if flags & 16 else None),  # PMinSize
            "max": ((hints.max_width, hints.max_height)
                    if flags & 32 else None),  # PMaxSize
        }

    def allowed_actions(self, wid):
        """Names in _NET_WM_ALLOWED_ACTIONS, which a window manager sets."""
        window = self.dpy.create_resource_object("window", wid)
        prop = window.get_full_property(
            self.dpy.intern_atom("_NET_WM_ALLOWED_ACTIONS"), X.AnyPropertyType)
        if prop is None:
            return set()
        return {self.dpy.get_atom_name(atom) for atom in prop.value}

    def net_wm_state(self, wid):
        """Names in _NET_WM_STATE (set by the client and its window
        manager), e.g. "_NET_WM_STATE_FULLSCREEN"."""
        window = self.dpy.create_resource_object("window", wid)
        try:
            prop = window.get_full_property(
                self.dpy.intern_atom("_NET_WM_STATE"), X.AnyPropertyType)
        except xerror.XError:
            return set()
        if prop is None:
            return set()
        return {self.dpy.get_atom_name(atom) for atom in prop.value}

    def active_window(self):
        """The root's _NET_ACTIVE_WINDOW (set by a window manager), or None."""
        value = self._cardinals(self.root.id, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None

    def input_focus(self):
        focus = self.dpy.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def _cardinals(self, wid, name):
        window = self.dpy.create_resource_object("window", wid)
        try:
            prop = window.get_full_property(self.dpy.intern_atom(name),
                                            X.AnyPropertyType)
        except xerror.XError:
            return None
        return tuple(prop.value) if prop is not None else None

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

    def pixel(self, x, y):
        """(r, g, b) on screen at root coordinates (x, y)."""
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        data = bytes(image.data)
        return (data[2], data[1], data[0])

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
        # A timeout names the last caption seen, not the one at the start.
        seen = [None]

        def shown():
            seen[0] = self.name(wid) if self.exists(wid) else None
            return seen[0] == caption
        try:
            wait_for(shown, timeout)
        except WaitTimeout:
            raise WaitTimeout(
                f"timed out after {timeout:g}s waiting for caption "
                f"{caption!r} on window {wid:#x} (last {seen[0]!r})") from None

    def wait_wm_names(self, wid, caption, timeout=20):
        """Waits until both _NET_WM_NAME and WM_NAME of `wid` read `caption`."""
        seen = [None]

        def both():
            seen[0] = self.wm_names(wid)
            return seen[0] == (caption, caption)

        try:
            wait_for(both, timeout)
        except WaitTimeout:
            raise WaitTimeout(
                f"timed out after {timeout:g}s waiting for _NET_WM_NAME and "
                f"WM_NAME {_short(caption)} on window {wid:#x}; last "
                f"(_NET_WM_NAME, WM_NAME): {_short(seen[0], 400)}") from None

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

    def request_wm_state(self, wid, name, add, also=None):
        """Asks the window manager to add or remove a _NET_WM_STATE entry
        (e.g. "_NET_WM_STATE_FULLSCREEN"), and `also` a second one in the
        same request (both maximized states at once), as a pager or
        keyboard shortcut would."""
        window = self.dpy.create_resource_object("window", wid)
        second = self.dpy.intern_atom(also) if also else 0
        message = xevent.ClientMessage(
            window=window, client_type=self.dpy.intern_atom("_NET_WM_STATE"),
            data=(32, [1 if add else 0, self.dpy.intern_atom(name), second,
                       1, 0]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask |
                             X.SubstructureNotifyMask)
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



class _LibX11:
    """libX11 itself, for the text conversions python-xlib lacks."""

    class _TextProperty(ctypes.Structure):
        _fields_ = [("value", ctypes.c_char_p), ("encoding", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("nitems", ctypes.c_ulong)]

    def __init__(self, display_name):
        lib = ctypes.CDLL(ctypes.util.find_library("X11"))
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        lib.Xutf8TextPropertyToTextList.argtypes = [
            ctypes.c_void_p, ctypes.POINTER(self._TextProperty),
            ctypes.POINTER(ctypes.POINTER(ctypes.c_char_p)),
            ctypes.POINTER(ctypes.c_int)]
        lib.XFreeStringList.argtypes = [ctypes.POINTER(ctypes.c_char_p)]
        self._lib = lib
        self._dpy = lib.XOpenDisplay(display_name.encode())
        if not self._dpy:
            raise RuntimeError(f"libX11 cannot open display {display_name}")

    def close(self):
        self._lib.XCloseDisplay(self._dpy)

    def text_property_to_utf8(self, data, encoding):
        """Text of a format-8 property in `encoding` (an atom), as str."""
        if not data:
            return ""
        prop = self._TextProperty(data, encoding, 8, len(data))
        strings = ctypes.POINTER(ctypes.c_char_p)()
        count = ctypes.c_int()
        status = self._lib.Xutf8TextPropertyToTextList(
            self._dpy, ctypes.byref(prop), ctypes.byref(strings),
            ctypes.byref(count))
        if status < 0:
            raise ValueError(f"libX11 cannot decode {data!r} (status {status})")
        try:
            # A status above 0 counts characters libX11 could not convert and
            # replaced; the text then simply differs from what was meant.
            return "".join(strings[i].decode("utf-8", errors="replace")
                           for i in range(count.value))
        finally:
            if strings:
                self._lib.XFreeStringList(strings)


def _as_bytes(value):
    return value.encode("latin-1") if isinstance(value, str) else value


def _short(value, limit=80):
    text = repr(value)
    return text if len(text) <= limit else text[:limit] + "..."


def _text(value, fallback):
    if isinstance(value, str):
        return value
    data = bytes(value)
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode(fallback, errors="replace")
