"""Reelhaven's cost next to the floor any Qt WebEngine client pays.

Runs the client (native and views windows), the floor program (bench/floor)
and, when given, Chromium's own --app window against one page served on
127.0.0.1, on a private Xvfb managed by openbox, and watches them from
outside only: window captions and map state through X11, memory and process
counts through /proc, exits through a pidfd. Runs alternate between the
programs and every figure is the median of the runs, also given as a ratio
to the floor's median from the same session.

A benchmark, not a test: it prints figures and never fails on them. It
exits non-zero only when it could not measure at all.

Run it with Debian's /usr/bin/python3 (python3-xlib); bench/run.sh builds
what it needs and calls it.
"""

import argparse
import array
import collections
import datetime
import http.server
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from Xlib import X, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

SCREEN = "1280x1024x24"
WINDOW_SIZE = (800, 600)
PAGE_TITLE = "Reelhaven bench page"
OPENER_TITLE = "Reelhaven bench opener"
POPUP_TITLE = "Reelhaven bench popup"
# The page's background; seen on screen once the page has really painted.
PAGE_RGB = (0x20, 0x60, 0xA0)
SETTLE_S = 1.0
START_TIMEOUT_S = 40.0
EXIT_TIMEOUT_S = 20.0


# The pages ---------------------------------------------------------------

PAGE_HTML = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{PAGE_TITLE}</title>
<style>
  html, body {{ margin: 0; height: 100%; background: rgb{PAGE_RGB};
               color: #f4f4f4; font: 16px/1.5 sans-serif; }}
  main {{ padding: 24px 32px; }}
  h1 {{ font-size: 28px; margin: 0 0 12px; }}
  li {{ margin: 4px 0; }}
</style></head>
<body><main>
  <h1>Tonight on Reelhaven</h1>
  <p>A small page of the kind the service shows: a heading, some text and a
  list, styled, with no script and nothing loaded from elsewhere.</p>
  <ul>
    <li>The Long Harbour &mdash; 21:00</li>
    <li>Salt and Signal &mdash; 22:40</li>
    <li>Northern Lines &mdash; 00:15</li>
  </ul>
</main></body></html>
"""

OPENER_HTML = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{OPENER_TITLE}</title>
<style>html, body {{ margin: 0; height: 100%; background: rgb{PAGE_RGB}; }}</style>
<script>
  window.addEventListener('load', function() {{
    var n = +new URLSearchParams(location.search).get('n') || 0;
    for (var i = 0; i < n; ++i)
      window.open('/popup.html?i=' + i, 'popup' + i);
  }});
</script></head><body></body></html>
"""

POPUP_HTML = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{POPUP_TITLE}</title>
<style>html, body {{ margin: 0; height: 100%; background: #a06020; }}</style>
</head><body><p>A popup.</p></body></html>
"""

PAGES = {
    "/page.html": PAGE_HTML.encode(),
    "/opener.html": OPENER_HTML.encode(),
    "/popup.html": POPUP_HTML.encode(),
}


class _Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        path = urllib.parse.urlsplit(self.path).path
        self.server.requests.append((time.monotonic(), path))
        body = PAGES.get(path)
        if body is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


class PageServer:
    """The bench pages on 127.0.0.1 at a port the system picks."""

    def __init__(self):
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                                       _Handler)
        self._server.daemon_threads = True
        self._server.requests = []  # (monotonic time, path), as they came
        self._thread = threading.Thread(target=self._server.serve_forever,
                                        daemon=True)
        self._thread.start()
        self.base = f"http://127.0.0.1:{self._server.server_address[1]}"

    def first_request(self, path, since):
        """Monotonic time of the first request for `path` at or after
        `since`, or None."""
        return next((t for t, p in list(self._server.requests)
                     if p == path and t >= since), None)

    def stop(self):
        self._server.shutdown()
        self._server.server_close()


# Priority ----------------------------------------------------------------

# Niceness given to the display server, the window manager and every
# measured program (their helpers inherit it), so that other work on the
# machine disturbs the figures less. Equal for all; 0 leaves it alone.
NICE = 0


def _raise_priority():
    if NICE:
        try:
            os.setpriority(os.PRIO_PROCESS, 0, NICE)
        except OSError:
            pass  # Not allowed (not root): run as everything else does.


# The display -------------------------------------------------------------

class XServer:
    """A private Xvfb on a display it picks itself, with openbox managing it."""

    def __init__(self, log_dir):
        self._procs = []
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_fd], start_new_session=True,
            preexec_fn=_raise_priority, stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(log_dir, "xvfb.log"), "wb"),
            stderr=subprocess.STDOUT)
        self._procs.append(xvfb)
        os.close(write_fd)
        data = b""
        try:
            while not data.endswith(b"\n"):
                ready, _, _ = select.select([read_fd], [], [], 15)
                chunk = os.read(read_fd, 64) if ready else b""
                if not chunk:
                    raise RuntimeError("Xvfb did not report a display")
                data += chunk
        except BaseException:
            self.stop()
            raise
        finally:
            os.close(read_fd)
        self.name = ":" + data.decode().strip()
        home = os.path.join(log_dir, "openbox-home")
        os.makedirs(home, exist_ok=True)
        self._procs.append(subprocess.Popen(
            ["openbox", "--sm-disable"],
            env=dict(os.environ, DISPLAY=self.name, HOME=home),
            start_new_session=True, preexec_fn=_raise_priority,
            stdin=subprocess.DEVNULL,
            stdout=open(os.path.join(log_dir, "openbox.log"), "wb"),
            stderr=subprocess.STDOUT))
        dpy = xdisplay.Display(self.name)
        try:
            check = dpy.intern_atom("_NET_SUPPORTING_WM_CHECK")
            deadline = time.monotonic() + 15
            while True:
                prop = dpy.screen().root.get_full_property(check,
                                                           X.AnyPropertyType)
                if prop is not None and len(prop.value):
                    break
                if time.monotonic() > deadline:
                    self.stop()
                    raise RuntimeError("openbox did not manage the screen")
                time.sleep(0.05)
        finally:
            dpy.close()

    def stop(self):
        for proc in reversed(self._procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait(5)
        self._procs = []


class Screen:
    """Follows every top-level window of the display through X events.

    The root's SubstructureNotify reports each new top-level window; each is
    then watched for its own property, map and destroy events, so a caption
    is seen the moment it is written, with no polling of the window tree.
    """

    def __init__(self, name):
        self.dpy = xdisplay.Display(name)
        self.dpy.set_error_handler(lambda *args: None)
        self.root = self.dpy.screen().root
        atom = self.dpy.intern_atom
        self._net_wm_name = atom("_NET_WM_NAME")
        self._wm_name = atom("WM_NAME")
        self._net_wm_pid = atom("_NET_WM_PID")
        self._wm_protocols = atom("WM_PROTOCOLS")
        self._wm_delete = atom("WM_DELETE_WINDOW")
        self.windows = {}  # X id -> {"name": str or None, "mapped": bool}
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.dpy.sync()
        self._rescan()

    def fileno(self):
        return self.dpy.fileno()

    def _window(self, wid):
        return self.dpy.create_resource_object("window", wid)

    def _track(self, wid):
        if wid in self.windows:
            return
        window = self._window(wid)
        window.change_attributes(
            event_mask=X.PropertyChangeMask | X.StructureNotifyMask)
        self.windows[wid] = {"name": None, "mapped": False}
        try:
            # Read after selecting, so no later change can be missed.
            self.windows[wid]["mapped"] = (
                window.get_attributes().map_state != X.IsUnmapped)
            self.windows[wid]["name"] = self._read_name(window)
        except xerror.XError:
            self.windows.pop(wid, None)

    def _read_name(self, window):
        prop = window.get_full_property(self._net_wm_name, X.AnyPropertyType)
        if prop is None:
            prop = window.get_full_property(self._wm_name, X.AnyPropertyType)
        if prop is None:
            return None
        value = prop.value
        if isinstance(value, str):
            return value
        return bytes(value).decode("utf-8", errors="replace")

    def _rescan(self):
        try:
            for child in self.root.query_tree().children:
                self._track(child.id)
        except xerror.XError:
            pass

    def _handle(self, ev):
        kind = ev.type
        if kind == X.CreateNotify:
            self._track(ev.window.id)
        elif kind == X.DestroyNotify:
            self.windows.pop(ev.window.id, None)
        elif kind == X.MapNotify:
            if ev.window.id in self.windows:
                self.windows[ev.window.id]["mapped"] = True
        elif kind == X.UnmapNotify:
            if ev.window.id in self.windows:
                self.windows[ev.window.id]["mapped"] = False
        elif kind == X.PropertyNotify:
            wid = ev.window.id
            if wid in self.windows and ev.atom in (self._net_wm_name,
                                                   self._wm_name):
                try:
                    self.windows[wid]["name"] = self._read_name(ev.window)
                except xerror.XError:
                    self.windows.pop(wid, None)

    def drain(self):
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

    def pid_of(self, wid):
        try:
            prop = self._window(wid).get_full_property(self._net_wm_pid,
                                                       X.AnyPropertyType)
        except xerror.XError:
            return None
        return prop.value[0] if prop is not None and len(prop.value) else None

    def geometry(self, wid):
        """(x, y, width, height, viewable) of a client window, in root
        coordinates; None if it is gone."""
        window = self._window(wid)
        try:
            geometry = window.get_geometry()
            origin = window.translate_coords(self.root, 0, 0)
            viewable = window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return None
        return (-origin.x, -origin.y, geometry.width, geometry.height,
                viewable)

    def pixel(self, x, y):
        """(r, g, b) on screen at root coordinates (x, y)."""
        image = self.root.get_image(x, y, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        data = bytes(image.data)
        return (data[2], data[1], data[0])

    def request_close(self, wid):
        """WM_DELETE_WINDOW, as a window manager sends it."""
        message = xevent.ClientMessage(
            window=self._window(wid), client_type=self._wm_protocols,
            data=(32, [self._wm_delete, X.CurrentTime, 0, 0, 0]))
        self._window(wid).send_event(message, event_mask=X.NoEventMask)
        self.dpy.flush()

    def close(self):
        self.dpy.close()


class Exited(Exception):
    """The measured process ended before the awaited window appeared."""


# Processes ---------------------------------------------------------------

def _parent_map():
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as f:
                data = f.read()
        except OSError:
            continue
        fields = data[data.rindex(b")") + 2:].split()
        parents[int(entry)] = int(fields[1])
    return parents


def process_tree(pid):
    """`pid` and all its descendants."""
    children = collections.defaultdict(list)
    for child, parent in _parent_map().items():
        children[parent].append(child)
    tree, stack = [], [pid]
    while stack:
        p = stack.pop()
        tree.append(p)
        stack.extend(children.get(p, []))
    return tree


def pss_kib(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1])
    except (OSError, ValueError):
        pass
    return 0


def tree_pss_kib(pids):
    return sum(pss_kib(p) for p in pids)


PAGE = os.sysconf("SC_PAGE_SIZE")
TICK = os.sysconf("SC_CLK_TCK")
_PFN_MASK = (1 << 55) - 1
_PRESENT = 1 << 63


def _resident_ranges(pid):
    """(start, end) of every mapping of `pid` with resident pages."""
    ranges, current = [], None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split(None, 1)[0]
            if "-" in head and not head.endswith(":"):
                start, end = head.split("-")
                current = (int(start, 16), int(end, 16))
            elif head == "Rss:" and current and int(line.split()[1]) > 0:
                ranges.append(current)
    return ranges


def tree_unique_kib(pids):
    """Resident memory of the processes in `pids`, each physical page counted
    once however many of them map it (root reads page frame numbers).

    Unlike PSS this does not drop when processes outside the tree map the
    same library pages, as other Qt WebEngine programs running on the
    machine at the same time do.
    """
    frames = set()
    for pid in pids:
        try:
            ranges = _resident_ranges(pid)
            fd = os.open(f"/proc/{pid}/pagemap", os.O_RDONLY)
        except OSError:
            continue
        try:
            for start, end in ranges:
                data = os.pread(fd, (end - start) // PAGE * 8,
                                start // PAGE * 8)
                entries = array.array("Q", data)
                frames.update(e & _PFN_MASK for e in entries if e & _PRESENT)
        except OSError:
            pass
        finally:
            os.close(fd)
    frames.discard(0)  # Frame numbers hidden (not root): nothing to count.
    return len(frames) * PAGE // 1024 if frames else None


def tree_cpu_s(pids):
    """User plus system CPU time the processes in `pids` have used so far."""
    ticks = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat", "rb") as f:
                data = f.read()
        except OSError:
            continue
        fields = data[data.rindex(b")") + 2:].split()
        ticks += int(fields[11]) + int(fields[12])
    return ticks / TICK


def foreign_engine_processes(pids, library):
    """Processes outside `pids` that map `library` (a path fragment)."""
    ours, count = set(pids), 0
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) in ours:
            continue
        try:
            with open(f"/proc/{entry}/maps") as f:
                if library in f.read():
                    count += 1
        except OSError:
            continue
    return count


def alive(pid):
    try:
        with open(f"/proc/{pid}/stat", "rb") as f:
            data = f.read()
    except OSError:
        return False
    return data[data.rindex(b")") + 2:][:1] != b"Z"


# One run -----------------------------------------------------------------

class Program:
    def __init__(self, key, label, short, argv_for, library, is_client=False):
        self.key = key
        self.label = label
        self.short = short  # for sentences: "the client in its native window"
        self.argv_for = argv_for  # (url, scratch dir) -> argv
        # A path fragment of the engine library the program maps; other
        # processes mapping it share pages with the program.
        self.library = library
        self.is_client = is_client


class Run:
    """Starts one program on one page and owns its processes until done."""

    def __init__(self, program, url, display, log_dir, tag):
        self.program = program
        self.scratch = tempfile.mkdtemp(prefix="rh-bench-run-")
        runtime = os.path.join(self.scratch, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, DISPLAY=display, HOME=self.scratch,
                   XDG_RUNTIME_DIR=runtime)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM",
                     "QTWEBENGINE_CHROMIUM_FLAGS", "QTWEBENGINE_REMOTE_DEBUGGING",
                     "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"):
            env.pop(name, None)
        argv = program.argv_for(url, self.scratch)
        self.log = open(os.path.join(log_dir, f"{tag}.log"), "wb")
        self.started = time.monotonic()
        self.proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                     stdout=self.log, stderr=subprocess.STDOUT,
                                     start_new_session=True,
                                     preexec_fn=_raise_priority)
        self.pidfd = os.pidfd_open(self.proc.pid)
        self.known = {self.proc.pid}

    def tree(self):
        pids = process_tree(self.proc.pid) if alive(self.proc.pid) else []
        self.known.update(pids)
        return pids

    def sample(self, result):
        """Memory and processes of the whole tree, into `result`."""
        pids = self.tree()
        result["pss"] = tree_pss_kib(pids)
        result["procs"] = len(pids)
        result["foreign"] = foreign_engine_processes(pids,
                                                     self.program.library)
        result["unique"] = tree_unique_kib(pids)
        return pids

    def wait_exit(self, timeout):
        """Monotonic time at which the main process ended, or None."""
        ready, _, _ = select.select([self.pidfd], [], [], timeout)
        if not ready:
            return None
        ended = time.monotonic()
        self.proc.wait()
        return ended

    def finish(self):
        """Ends whatever of the run is left (by pid) and cleans up."""
        if self.proc.poll() is None:
            self.known.update(process_tree(self.proc.pid))
            self.proc.kill()
            self.proc.wait()
        # Helpers outlive their parent only briefly; give them a moment,
        # then end the ones that stay.
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline and any(alive(p) for p in self.known
                                                  if p != self.proc.pid):
            time.sleep(0.05)
        for p in self.known:
            if p != self.proc.pid and alive(p):
                try:
                    os.kill(p, signal.SIGKILL)
                except OSError:
                    pass
        os.close(self.pidfd)
        self.log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)


def check_window(screen, wid):
    """What a person would see of window `wid`: mapped at the bench size,
    with the page's own colour on screen. Returns a short verdict."""
    geometry = screen.geometry(wid)
    if geometry is None:
        return "gone"
    x, y, w, h, viewable = geometry
    problems = []
    if not viewable:
        problems.append("not viewable")
    if (w, h) != WINDOW_SIZE:
        problems.append(f"{w}x{h}")
    if viewable:
        # Well inside the window, away from any text.
        colour = screen.pixel(x + w - 20, y + h - 20)
        if max(abs(a - b) for a, b in zip(colour, PAGE_RGB)) > 12:
            problems.append("page not painted")
    return "ok" if not problems else ", ".join(problems)


FIGURES = ("start", "cpu", "pss", "unique", "procs", "close")


def measure_window(program, server, screen, display, log_dir, tag):
    """Start-up, memory, processes and close-to-exit of one program showing
    the bench page. Returns a dict of figures (None where a step failed)."""
    result = dict.fromkeys(FIGURES + ("request", "after_request", "foreign",
                                      "rc"))
    result["window"] = "failed"
    run = Run(program, server.base + "/page.html", display, log_dir, tag)
    try:
        try:
            shown, _ = screen.wait(lambda: screen.titled(PAGE_TITLE),
                                   START_TIMEOUT_S, run.pidfd)
        except (TimeoutError, Exited) as e:
            result["window"] = ("no captioned window" if isinstance(
                e, TimeoutError) else "exited before its window")
            return result
        result["start"] = shown - run.started
        result["cpu"] = tree_cpu_s(run.tree())
        requested = server.first_request("/page.html", run.started)
        if requested is not None:
            result["request"] = requested - run.started
            result["after_request"] = shown - requested
        time.sleep(SETTLE_S)
        pids = run.sample(result)
        screen.drain()
        ids = screen.titled(PAGE_TITLE)
        if not ids:
            result["window"] = "caption lost"
            return result
        wid = ids[0]
        if screen.pid_of(wid) not in pids:
            result["window"] = "window of another process"
            return result
        result["window"] = check_window(screen, wid)
        screen.request_close(wid)
        asked = time.monotonic()
        ended = run.wait_exit(EXIT_TIMEOUT_S)
        if ended is not None:
            result["close"] = ended - asked
            result["rc"] = run.proc.returncode
        return result
    finally:
        run.finish()
        screen.drain()


def measure_popups(program, count, server, screen, display, log_dir, tag):
    """The client showing the opener page that opens `count` popups."""
    result = dict.fromkeys(("open", "pss", "unique", "procs", "close",
                            "foreign", "rc"))
    result["window"] = "failed"
    run = Run(program, f"{server.base}/opener.html?n={count}", display,
              log_dir, tag)
    try:
        def ready():
            return (screen.titled(OPENER_TITLE) and
                    len(screen.titled(POPUP_TITLE)) >= count)

        try:
            shown, _ = screen.wait(ready, START_TIMEOUT_S, run.pidfd)
        except (TimeoutError, Exited) as e:
            result["window"] = (f"{len(screen.titled(POPUP_TITLE))} of "
                                f"{count} popups" if isinstance(
                                    e, TimeoutError) else "exited early")
            return result
        result["open"] = shown - run.started
        time.sleep(SETTLE_S)
        run.sample(result)
        screen.drain()
        popups = screen.titled(POPUP_TITLE)
        opener = screen.titled(OPENER_TITLE)
        if len(popups) != count or len(opener) != 1:
            result["window"] = f"{len(popups)} popups, {len(opener)} openers"
            return result
        sizes = [screen.geometry(wid) for wid in opener + popups]
        bad = [g for g in sizes
               if g is None or not g[4] or tuple(g[2:4]) != WINDOW_SIZE]
        result["window"] = "ok" if not bad else f"{len(bad)} not 800x600 shown"
        for wid in popups:
            screen.request_close(wid)
        try:
            screen.wait(lambda: not screen.titled(POPUP_TITLE),
                        EXIT_TIMEOUT_S, run.pidfd)
        except (TimeoutError, Exited):
            result["window"] = "popups did not close"
            return result
        screen.request_close(opener[0])
        asked = time.monotonic()
        ended = run.wait_exit(EXIT_TIMEOUT_S)
        if ended is not None:
            result["close"] = ended - asked
            result["rc"] = run.proc.returncode
        return result
    finally:
        run.finish()
        screen.drain()


# Figures -----------------------------------------------------------------

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def medians(runs, keys):
    return {k: median(r[k] for r in runs) for k in keys}


def spread(values, fmt):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return f"{fmt(min(values))}–{fmt(max(values))}"


def secs(v):
    return "n/a" if v is None else f"{v:.3f}"


def cpu(v):
    return "n/a" if v is None else f"{v:.2f}"


def mib(kib):
    return "n/a" if kib is None else f"{kib / 1024:.1f}"


def count(v):
    return "n/a" if v is None else f"{v:g}"


def ratio(v, floor):
    if v is None or not floor:
        return "n/a"
    return f"{v / floor:.3f}"


def verdicts(runs):
    counts = collections.Counter(r["window"] for r in runs)
    return "; ".join(f"{k} ×{n}" if len(counts) > 1 or n > 1 else k
                     for k, n in counts.items())


def exit_codes(runs):
    codes = sorted({r["rc"] for r in runs if r["rc"] is not None})
    return ",".join(str(c) for c in codes) or "n/a"


def shared_runs(runs):
    return sum(1 for r in runs if r["foreign"])


COLUMNS = (("start", "Start-up to caption, s", secs),
           ("cpu", "CPU to caption, s", cpu),
           ("pss", "PSS of tree, MiB", mib),
           ("unique", "Unique pages of tree, MiB", mib),
           ("procs", "Processes", count),
           ("close", "Close to exit, s", secs))


def describe_window_table(programs, results):
    floor = medians(results["floor"], FIGURES)
    head = "| Program |" + "".join(f" {title} | ×floor |"
                                   for _, title, _ in COLUMNS) + " Window |"
    lines = [head, "|---|" + "---:|---:|" * len(COLUMNS) + "---|"]
    for p in programs:
        m = medians(results[p.key], FIGURES)
        lines.append(f"| {p.label} |" + "".join(
            f" {fmt(m[k])} | {ratio(m[k], floor[k])} |"
            for k, _, fmt in COLUMNS) + f" {verdicts(results[p.key])} |")
    return "\n".join(lines)


def describe_spread_table(programs, results):
    lines = [
        "| Program | Runs | Start-up, s | CPU, s | PSS, MiB | Unique, MiB "
        "| Close to exit, s | Exit codes | Runs with other engine processes "
        "| PSS in the other runs, MiB |",
        "|---|---:|---|---|---|---|---|---|---:|---:|",
    ]
    for p in programs:
        runs = results[p.key]
        alone = median(r["pss"] for r in runs if r["foreign"] == 0)
        lines.append(
            f"| {p.label} | {len(runs)} "
            f"| {spread([r['start'] for r in runs], secs)} "
            f"| {spread([r['cpu'] for r in runs], cpu)} "
            f"| {spread([r['pss'] for r in runs], mib)} "
            f"| {spread([r['unique'] for r in runs], mib)} "
            f"| {spread([r['close'] for r in runs], secs)} "
            f"| {exit_codes(runs)} | {shared_runs(runs)} | {mib(alone)} |")
    return "\n".join(lines)


def describe_split_table(programs, results):
    floor = medians(results["floor"], ("request", "after_request"))
    lines = [
        "| Program | Start to page request, s | ×floor "
        "| Page request to caption, s | ×floor |",
        "|---|---:|---:|---:|---:|",
    ]
    for p in programs:
        m = medians(results[p.key], ("request", "after_request"))
        lines.append(
            f"| {p.label} | {secs(m['request'])} "
            f"| {ratio(m['request'], floor['request'])} "
            f"| {secs(m['after_request'])} "
            f"| {ratio(m['after_request'], floor['after_request'])} |")
    return "\n".join(lines)


def per_extra(value, base, n, scale=1.0, digits=3):
    if not n or value is None or base is None:
        return "–"
    return f"{(value - base) / n / scale:.{digits}f}"


def describe_popup_table(modes, counts, popup_results, reference):
    """`reference`: the key of the popup floor the ratios are to, or None."""
    lines = [
        "| Program | Popups | Opener + popups captioned, s | ×floor "
        "| per extra popup, s | PSS of tree, MiB | PSS per extra window, MiB "
        "| Unique pages, MiB | Unique per extra window, MiB | ×floor "
        "| Processes | Last close to exit, s | ×floor | Windows |",
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|",
    ]
    keys = ("open", "pss", "unique", "procs", "close")
    for mode in modes:
        base = medians(popup_results[(mode.key, 0)], keys)
        ref_base = (medians(popup_results[(reference, 0)], keys)
                    if reference else None)
        for n in counts:
            runs = popup_results[(mode.key, n)]
            m = medians(runs, keys)
            ref = (medians(popup_results[(reference, n)], keys)
                   if reference else dict.fromkeys(keys))
            unique_per = per_unique_ref = None
            if n and None not in (m["unique"], base["unique"]):
                unique_per = (m["unique"] - base["unique"]) / n
            if n and ref_base and None not in (ref["unique"],
                                               ref_base["unique"]):
                per_unique_ref = (ref["unique"] - ref_base["unique"]) / n
            lines.append(
                f"| {mode.label} | {n} | {secs(m['open'])} "
                f"| {ratio(m['open'], ref['open'])} "
                f"| {per_extra(m['open'], base['open'], n)} "
                f"| {mib(m['pss'])} "
                f"| {per_extra(m['pss'], base['pss'], n, 1024, 1)} "
                f"| {mib(m['unique'])} "
                f"| {mib(unique_per) if n else '–'} "
                f"| {ratio(unique_per, per_unique_ref) if n else '–'} "
                f"| {count(m['procs'])} | {secs(m['close'])} "
                f"| {ratio(m['close'], ref['close'])} "
                f"| {verdicts(runs)} |")
    return "\n".join(lines)


def pct(value, floor):
    return f"{(value / floor - 1) * 100:+.1f}%"


TARGETS = (("start", "start-up", 0.05), ("pss", "PSS", 0.05),
           ("unique", "unique pages", 0.05), ("close", "close-to-exit", 0.10))


def alone_pss(runs):
    """Median PSS of the runs no other process shared the engine library
    with, when there are at least three of them; else None."""
    values = [r["pss"] for r in runs
              if r["foreign"] == 0 and r["pss"] is not None]
    return statistics.median(values) if len(values) >= 3 else None


def what_it_says(programs, results, modes, counts, popup_results):
    floor = medians(results["floor"], FIGURES)
    # PSS is judged on the runs that had the engine library to themselves
    # when client and floor both have enough of them: in the others PSS
    # says as much about the neighbours as about the program.
    floor_alone = alone_pss(results["floor"])
    sentences = []
    for p in programs:
        if not p.is_client:
            continue
        m = medians(results[p.key], FIGURES)
        own_alone = alone_pss(results[p.key])
        targets = TARGETS
        if floor_alone and own_alone:
            m["pss"], floor = own_alone, dict(floor, pss=floor_alone)
            targets = tuple((k, "PSS (runs alone)" if k == "pss" else n, l)
                            for k, n, l in TARGETS)
        else:
            floor = dict(floor, pss=medians(results["floor"], ("pss",))["pss"])
        met, missed = [], []
        for key, name, limit in targets:
            if m[key] is None or not floor[key]:
                missed.append(f"{name} (not measured)")
                continue
            text = f"{name} {pct(m[key], floor[key])}"
            (met if m[key] / floor[key] <= 1 + limit else missed).append(text)
        s = p.short[0].upper() + p.short[1:]
        if met:
            s += " is within its target of the floor for " + ", ".join(met)
        if missed:
            s += ("; it misses the target for " if met else
                  " misses the target for ") + ", ".join(missed)
        if m["cpu"] is not None and floor["cpu"]:
            s += f"; CPU time to caption {pct(m['cpu'], floor['cpu'])}"
        if m["procs"] is not None and floor["procs"]:
            s += (f"; it runs {m['procs']:g} processes to the floor's "
                  f"{floor['procs']:g}")
        split = medians(results[p.key], ("after_request",))["after_request"]
        floor_split = medians(results["floor"],
                              ("after_request",))["after_request"]
        if split is not None and floor_split:
            s += (f"; from the page request to the caption it takes "
                  f"{split * 1000:.0f} ms to the floor's "
                  f"{floor_split * 1000:.0f} ms")
        sentences.append(s + ".")
    shared = sum(shared_runs(results[p.key]) for p in programs)
    total = sum(len(results[p.key]) for p in programs)
    if shared:
        sentences.append(
            f"In {shared} of {total} runs other processes on the machine "
            "mapped the same engine library, which lowers PSS (shared pages "
            "are split with them) and costs CPU; the unique-pages column is "
            "immune to the first and CPU time to caption less sensitive to "
            "the second. The spread table gives the median PSS of the runs "
            "that had the engine library to themselves.")
    starts = [r["start"] for r in results["floor"] if r["start"] is not None]
    if len(starts) > 1:
        sentences.append(
            f"For scale: the floor's own start-up ranged from {min(starts):.3f} "
            f"to {max(starts):.3f} s over its runs, so start-up differences of "
            "a few percent between medians are within the noise of one "
            "session.")
    chromium = next((p for p in programs if p.key == "chromium"), None)
    if chromium:
        m = medians(results["chromium"], FIGURES)
        if None not in (m["start"], m["unique"], m["procs"], m["close"]) and \
                floor["start"] and floor["unique"] and floor["close"]:
            sentences.append(
                f"Chromium's own --app window (a newer Chromium than the one "
                f"inside Qt WebEngine, with its usual multi-process layout) "
                f"takes {m['start'] / floor['start']:.2f}× the floor's "
                f"start-up, {m['unique'] / floor['unique']:.2f}× its unique "
                f"memory over {m['procs']:g} processes, and "
                f"{m['close'] / floor['close']:.2f}× its close-to-exit time.")
    keys = ("unique", "open", "close")
    parts, per_window = [], {}
    last = max(counts) if counts else 0
    for mode in modes:
        base = medians(popup_results[(mode.key, 0)], keys)
        m = medians(popup_results[(mode.key, last)], keys)
        if not last or None in (m["unique"], base["unique"], m["open"],
                                base["open"]):
            continue
        per_window[mode.key] = (m["unique"] - base["unique"]) / last
        text = (f"{mode.short} {per_window[mode.key] / 1024:.1f} MiB and "
                f"{(m['open'] - base['open']) / last * 1000:.0f} ms")
        if m["close"] is not None and base["close"] is not None:
            text += (f", then {m['close'] * 1000:.0f} ms from the last close "
                     f"to exit ({base['close'] * 1000:.0f} ms without popups)")
        parts.append(text)
    if parts:
        sentences.append(f"Per extra popup with {last} open (unique memory, "
                         "time to open): " + "; ".join(parts) + ".")
    reference = per_window.get("floor-popups")
    if reference:
        ratios = [per_window[m.key] / reference for m in modes
                  if m.is_client and m.key in per_window]
        if ratios and max(ratios) <= 1.05:
            sentences.append(
                "The client's memory per window is within 5% of the floor "
                "with popups: what a window costs is Qt WebEngine's own "
                "(a view, its compositor and its GL surfaces), not the "
                "client's.")
        elif ratios:
            sentences.append(
                f"The client's memory per window is up to "
                f"{(max(ratios) - 1) * 100:.0f}% above the floor with popups.")
    return " ".join(sentences)


# Main --------------------------------------------------------------------

QT_ENGINE_LIBRARY = "libQt6WebEngineCore.so"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--floor-popups",
                        help="the floor with popups, the reference for them")
    parser.add_argument("--chromium", help="Chromium executable, if compared")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--popup-runs", type=int, default=5)
    parser.add_argument("--popups", default="1,5,20",
                        help="popup counts, comma-separated; empty for none")
    parser.add_argument("--budget", type=float, default=400,
                        help="seconds of measuring after which popup rounds "
                        "stop early (the one-window rounds always run)")
    parser.add_argument("--nice", type=int, default=-5,
                        help="niceness of the display and the measured "
                        "programs (root only below 0; 0 leaves it)")
    parser.add_argument("--out", help="Markdown file to write the results to")
    parser.add_argument("--log-dir", help="where program output is kept")
    args = parser.parse_args()

    log_dir = args.log_dir or tempfile.mkdtemp(prefix="rh-bench-logs-")
    os.makedirs(log_dir, exist_ok=True)
    global NICE
    NICE = args.nice

    def client_argv(extra):
        return lambda url, scratch: [args.client, f"--url={url}", *extra]

    programs = [
        Program("native", "Reelhaven (native window)",
                "the client in its native window", client_argv([]),
                QT_ENGINE_LIBRARY, True),
        Program("views", "Reelhaven (views window)",
                "the client in its views window",
                client_argv(["--use-views"]), QT_ENGINE_LIBRARY, True),
        Program("floor", "Floor (bare QWebEngineView)", "the floor",
                lambda url, scratch: [args.floor, url], QT_ENGINE_LIBRARY),
    ]
    if args.chromium:
        programs.append(Program(
            "chromium", "Chromium --app", "Chromium",
            lambda url, scratch: [
                args.chromium, "--no-sandbox", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", f"--user-data-dir={scratch}/chromium-profile",
                "--window-size=800,600", f"--app={url}"],
            # Debian's /usr/bin/chromium is a script that execs this.
            "/usr/lib/chromium/chromium"))
    counts = [int(c) for c in args.popups.split(",") if c.strip()]
    modes = [p for p in programs if p.is_client] if counts else []
    reference = None
    if modes and args.floor_popups:
        reference = "floor-popups"
        modes.append(Program(
            reference, "Floor with popups", "the floor with popups",
            lambda url, scratch: [args.floor_popups, url], QT_ENGINE_LIBRARY))

    began = time.monotonic()
    server = PageServer()
    xserver = XServer(log_dir)
    screen = Screen(xserver.name)
    results = {p.key: [] for p in programs}
    popup_results = collections.defaultdict(list)
    popup_rounds = 0
    try:
        # One unmeasured run of each, so that every program starts from a
        # warm page cache.
        for p in programs:
            measure_window(p, server, screen, xserver.name, log_dir,
                           f"warmup-{p.key}")
        for i in range(args.runs):
            # Round-robin, starting one further along each round.
            order = programs[i % len(programs):] + programs[:i % len(programs)]
            for p in order:
                r = measure_window(p, server, screen, xserver.name, log_dir,
                                   f"{p.key}-{i}")
                results[p.key].append(r)
                print(f"  run {i + 1}/{args.runs} {p.label}: "
                      f"start {secs(r['start'])} s, cpu {cpu(r['cpu'])} s, "
                      f"pss {mib(r['pss'])} MiB, unique {mib(r['unique'])} MiB, "
                      f"{r['procs']} processes, close {secs(r['close'])} s, "
                      f"window {r['window']}, others {r['foreign']}",
                      file=sys.stderr, flush=True)
        popup_cases = [(m, n) for n in [0] + counts for m in modes]
        round_time = 0.0
        for i in range(args.popup_runs if counts else 0):
            spent = time.monotonic() - began
            if i and spent + round_time > args.budget:
                print(f"  popup rounds stop after {i}: {spent:.0f} s spent",
                      file=sys.stderr, flush=True)
                break
            round_began = time.monotonic()
            shift = i % len(popup_cases)
            for mode, n in popup_cases[shift:] + popup_cases[:shift]:
                r = measure_popups(mode, n, server, screen, xserver.name,
                                   log_dir, f"popups-{mode.key}-{n}-{i}")
                popup_results[(mode.key, n)].append(r)
                print(f"  popups run {i + 1}/{args.popup_runs} {mode.label} "
                      f"n={n}: open {secs(r['open'])} s, pss {mib(r['pss'])} "
                      f"MiB, unique {mib(r['unique'])} MiB, close "
                      f"{secs(r['close'])} s, windows {r['window']}",
                      file=sys.stderr, flush=True)
            popup_rounds = i + 1
            round_time = time.monotonic() - round_began
    finally:
        screen.close()
        xserver.stop()
        server.stop()

    elapsed = time.monotonic() - began
    load = os.getloadavg()
    report = [
        "# Reelhaven benchmark",
        "",
        f"Generated by `bench/run.sh` on "
        f"{datetime.datetime.now().strftime('%Y-%m-%d %H:%M')} "
        f"({os.cpu_count()} cores, load average {load[0]:.2f} "
        f"{load[1]:.2f} {load[2]:.2f} at the end); the measuring took "
        f"{elapsed:.0f} s.",
        "",
        "Every program shows the same local page (served on 127.0.0.1) in an "
        "800x600 window on a private Xvfb (1280x1024x24) managed by openbox, "
        "each run from a fresh process and home directory. Figures are "
        f"medians of {args.runs} runs per program, taken in alternation after "
        "one unmeasured warm-up run each; ratios are to the floor's median "
        "from the same session.",
        "",
        "- *Start-up to caption*: from starting the process until a mapped "
        "window's `_NET_WM_NAME` shows the page's title.",
        "- *CPU to caption*: user and system CPU time of the process tree at "
        "that moment (less sensitive than wall time to other work on the "
        "machine).",
        f"- *PSS of tree*: proportional set size of the process and all its "
        f"descendants (`/proc/<pid>/smaps_rollup`), {SETTLE_S:g} s after the "
        "caption appeared.",
        "- *Unique pages of tree*: at the same moment, the resident pages of "
        "the tree, each physical page counted once (`/proc/<pid>/pagemap`): "
        "PSS as if the tree ran alone, unaffected by other programs that map "
        "the same libraries.",
        "- *Processes*: the process and all its descendants at that moment.",
        "- *Close to exit*: from a window manager's `WM_DELETE_WINDOW` until "
        "the process has ended.",
        "- *Window*: `ok` when the window was viewable at 800x600 with the "
        "page's colour on screen.",
        "",
        "## One window",
        "",
        describe_window_table(programs, results),
        "",
        "Where start-up goes (medians): from process start until the page "
        "server receives the request for the page (engine start-up, window, "
        "navigation), and from that request until the caption (loading, "
        "rendering, the title's way to the window):",
        "",
        describe_split_table(programs, results),
        "",
        "Spread (min–max over the runs):",
        "",
        describe_spread_table(programs, results),
        "",
    ]
    if modes:
        report += [
            "## Popups",
            "",
            "Each program showing a page that opens N popups with "
            "`window.open` on load. *Opener + popups captioned*: from process "
            "start until the opener and N popup windows show their titles; "
            "*per extra popup*: (T_N − T_0) / N. *Per extra window*: "
            f"(M_N − M_0) / N, {SETTLE_S:g} s after the last caption. *Last "
            "close to exit*: every popup is closed (WM_DELETE_WINDOW) and "
            "gone, then the opener; from that last request until the process "
            "has ended. " +
            ("The floor with popups (`bench/floor/floor_popups.cc`) is the "
             "floor plus a window of its own for each popup; ratios are to "
             "it at the same N. " if reference else "") +
            f"Medians of {popup_rounds} runs, taken in alternation.",
            "",
            describe_popup_table(modes, [0] + counts, popup_results,
                                 reference),
            "",
        ]
    report += [
        "## What it says",
        "",
        what_it_says(programs, results, modes, counts, popup_results),
        "",
    ]
    text = "\n".join(report)
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    print(f"(program output kept in {log_dir})", file=sys.stderr)
    measured = any(r["start"] is not None for p in programs
                   for r in results[p.key])
    return 0 if measured else 1


if __name__ == "__main__":
    sys.exit(main())
