#!/usr/bin/python3
"""Runs the installed client once, as a user would from the desktop entry,
and watches it from outside. Run on an X display (scripts/check-package.sh
uses xvfb-run); needs python3-xlib.

  installed_client_check.py EXECUTABLE DESKTOP_ENTRY

Serves one page on 127.0.0.1, starts EXECUTABLE --url=<that page>, and
checks, printing "ok: ..." or "FAILED: ..." per check:
  - a top-level window with the page's title appears;
  - its WM_CLASS class is the desktop entry's StartupWMClass, so desktops
    match the window to the entry (and its icon);
  - every process the client started is the installed executable itself;
  - closing the window as a window manager does (WM_DELETE_WINDOW) ends
    the client with exit code 0 and leaves none of its processes behind.
Exits 1 if any check failed.
"""

import configparser
import http.server
import os
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display, error
from Xlib.protocol import event

TIMEOUT = 90  # Seconds: a first Chromium start on a loaded machine is slow.


def serve(title):
    body = ("<!DOCTYPE html><html><head><meta charset='utf-8'><title>%s"
            "</title></head><body><h1>%s</h1></body></html>"
            % (title, title)).encode()

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def window_title(d, window):
    try:
        prop = window.get_full_property(d.intern_atom("_NET_WM_NAME"),
                                        d.intern_atom("UTF8_STRING"))
        if prop and prop.value:
            value = prop.value
            return value.decode() if isinstance(value, bytes) else value
        name = window.get_wm_name()
        return name.decode() if isinstance(name, bytes) else name
    except error.XError:
        return None


def find_window(d, title, deadline):
    """The first child of the root window (a top-level window, as there is
    no window manager to reparent it) whose title is `title`."""
    root = d.screen().root
    while time.monotonic() < deadline:
        try:
            children = root.query_tree().children
        except error.XError:
            children = []
        for window in children:
            if window_title(d, window) == title:
                return window
        time.sleep(0.2)
    return None


def descendants(pid):
    """Every live process below `pid`, through /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                stat = f.read()
        except OSError:
            continue
        # The command name is in parentheses and may hold spaces.
        fields = stat[stat.rindex(")") + 2:].split()
        parents[int(entry)] = int(fields[1])
    found, frontier = [], [pid]
    while frontier:
        parent = frontier.pop()
        children = [p for p, pp in parents.items() if pp == parent]
        found += children
        frontier += children
    return found


def executable_of(pid):
    try:
        return os.readlink("/proc/%d/exe" % pid)
    except OSError:
        return None


def read_desktop_entry(path):
    """The [Desktop Entry] group of the entry at `path`, keys as written."""
    parser = configparser.ConfigParser(interpolation=None)
    parser.optionxform = str
    parser.read(path, encoding="utf-8")
    return parser["Desktop Entry"]


class Checks:
    """Prints one ok/FAILED line per check and keeps the failed names."""

    def __init__(self):
        self.failures = []

    def __call__(self, name, ok, detail=""):
        print(("ok: " if ok else "FAILED: ") + name +
              ("" if ok or not detail else " (%s)" % detail), flush=True)
        if not ok:
            self.failures.append(name)
        return ok


def main():
    executable, desktop_entry = sys.argv[1], sys.argv[2]
    wm_class = read_desktop_entry(desktop_entry).get("StartupWMClass")

    check = Checks()

    title = "Reelhaven package check %d" % os.getpid()
    server = serve(title)
    url = "http://127.0.0.1:%d/" % server.server_address[1]
    d = display.Display()
    log = tempfile.NamedTemporaryFile(prefix="reelhaven-", suffix=".log",
                                      delete=False)
    client = subprocess.Popen([executable, "--url=" + url], stdout=log,
                              stderr=subprocess.STDOUT,
                              stdin=subprocess.DEVNULL)
    try:
        window = find_window(d, title, time.monotonic() + TIMEOUT)
        if not check("a window titled %r appears" % title, window is not None,
                     "client output in %s" % log.name):
            return 1

        classes = window.get_wm_class()
        check("WM_CLASS class matches StartupWMClass=%s" % wm_class,
              classes is not None and classes[1] == wm_class,
              "WM_CLASS is %r" % (classes,))

        helpers = descendants(client.pid)
        strangers = [(p, executable_of(p)) for p in helpers
                     if executable_of(p) not in (None, executable)]
        check("every helper process is %s" % executable,
              helpers and not strangers,
              "helpers %r, other executables %r" % (helpers, strangers))

        protocols = d.intern_atom("WM_PROTOCOLS")
        delete = d.intern_atom("WM_DELETE_WINDOW")
        window.send_event(event.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [delete, X.CurrentTime, 0, 0, 0])),
            event_mask=X.NoEventMask)
        d.flush()
        try:
            code = client.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            code = None
        check("closing the window ends the client with exit code 0",
              code == 0, "exit code %r" % code)

        deadline = time.monotonic() + 30
        left = [p for p in helpers if executable_of(p)]
        while left and time.monotonic() < deadline:
            time.sleep(0.2)
            left = [p for p in helpers if executable_of(p)]
        check("no helper process outlives the client", not left,
              "still running: %r" % left)
    finally:
        if client.poll() is None:
            client.kill()
            client.wait()
        server.shutdown()
        d.close()
    if not check.failures:
        os.unlink(log.name)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
