#!/usr/bin/python3
"""Checks that the installed desktop entry's command keeps the user signed
in: a cookie set in one start is sent in the next. Run on an X display
(scripts/check-package.sh uses xvfb-run); needs python3-xlib.

  installed_entry_profile_check.py EXECUTABLE DESKTOP_ENTRY

Each client runs with a fresh temporary HOME and no XDG_DATA_HOME, as a
new user's first starts would. Prints "ok: ..." or "FAILED: ..." per check:
  - the entry's command, started twice, sends the first start's cookie in
    the second start's request;
  - its data lives in $HOME/.local/share/reelhaven;
  - EXECUTABLE started by hand (no --cache-path) keeps nothing: the same
    two starts send no cookie, and nothing is written under $HOME.
Exits 1 if any check failed.
"""

import http.server
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from Xlib import X, display
from Xlib.protocol import event

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from installed_client_check import (  # noqa: E402
    TIMEOUT, Checks, read_desktop_entry, window_title)

TITLES = ("none", "signed-in=yes")


def find_page_window(d, deadline):
    """The top-level window showing the page (titled by its cookie), and
    that title."""
    root = d.screen().root
    while time.monotonic() < deadline:
        for window in root.query_tree().children:
            title = window_title(d, window)
            if title in TITLES:
                return window, title
        time.sleep(0.2)
    return None, None


class CookieServer:
    """Serves one page that sets a cookie and records what each request
    sent; the page's title is the cookie the request carried ("none")."""

    def __init__(self):
        self.cookies = []
        owner = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                cookie = self.headers.get("Cookie") or "none"
                owner.cookies.append(cookie)
                body = ("<!DOCTYPE html><title>%s</title>" % cookie).encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/html; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Set-Cookie",
                                 "signed-in=yes; Max-Age=86400; Path=/")
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def stop(self):
        self.httpd.shutdown()


def run_once(d, command, home, url):
    """Starts `command` --url=url with HOME=home, waits for its window,
    closes it; returns (the window's title, exit code)."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith("XDG_") and k not in ("QT_SCALE_FACTOR",)}
    env["HOME"] = home
    log = os.path.join(home, "..", "client.log")
    with open(log, "ab") as out:
        client = subprocess.Popen(command + ["--url=" + url], env=env,
                                  stdout=out, stderr=subprocess.STDOUT,
                                  stdin=subprocess.DEVNULL)
    try:
        window, title = find_page_window(d, time.monotonic() + TIMEOUT)
        if window is None:
            return None, None
        window.send_event(event.ClientMessage(
            window=window, client_type=d.intern_atom("WM_PROTOCOLS"),
            data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime,
                       0, 0, 0])),
            event_mask=X.NoEventMask)
        d.flush()
        try:
            return title, client.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return title, None
    finally:
        if client.poll() is None:
            client.kill()
            client.wait()


def main():
    executable, desktop_entry = sys.argv[1], sys.argv[2]
    entry_command = shlex.split(read_desktop_entry(desktop_entry)["Exec"])
    entry_command[0] = shutil.which(entry_command[0]) or entry_command[0]

    check = Checks()

    d = display.Display()
    scratch = tempfile.mkdtemp(prefix="reelhaven-entry-")
    try:
        for name, command, kept in (
                ("the desktop entry's command %s" % " ".join(entry_command),
                 entry_command, True),
                ("%s started by hand" % executable, [executable], False)):
            home = tempfile.mkdtemp(dir=scratch)
            server = CookieServer()
            try:
                first = run_once(d, command, home, server.url)
                second = run_once(d, command, home, server.url)
            finally:
                server.stop()
            expected = "signed-in=yes" if kept else "none"
            check("%s: the first start sends no cookie and exits 0" % name,
                  first == ("none", 0), "title and exit code %r" % (first,))
            check("%s: the second start sends %s and exits 0" % (name, expected),
                  second == (expected, 0), "title and exit code %r, requests "
                  "sent %r" % (second, server.cookies))
            data = os.path.join(home, ".local", "share", "reelhaven")
            if kept:
                check("%s: its data is in $HOME/.local/share/reelhaven" % name,
                      os.path.isfile(os.path.join(data, "Cookies")),
                      "contents of HOME: %r" % sorted(
                          os.path.relpath(os.path.join(r, f), home)
                          for r, _, fs in os.walk(home) for f in fs)[:20])
            else:
                check("%s: nothing of its data under $HOME" % name,
                      not os.path.exists(data))
    finally:
        d.close()
        if not check.failures:
            shutil.rmtree(scratch, ignore_errors=True)
        else:
            print("client output and homes kept in %s" % scratch)
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
