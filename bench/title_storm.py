"""A title storm next to a quiet page: what a page that sets its title
thousands of times a second costs the client's interface.

Each run starts the client (native and views windows) on one page served
on 127.0.0.1 and a private Xvfb managed by openbox (with
--accessibility, on a desktop accessibility bus with a screen reader
switched on): the storm page sets document.title 5000
times a second; the quiet page runs the same script, writing a variable
instead of the title. While it runs, the client is asked ten times a
second for something its UI thread answers (DevTools' Target.getTargets,
which Chromium answers there, on Qt's own thread) and each round trip is
timed; the browser process's processor time
over the same seconds is read from /proc; then the window is closed as a
window manager does and the time to the process's exit is taken. Runs
alternate between the pages, and every figure is the median of its runs
(the round trip also at its worst), printed side by side with the storm's
ratio to the quiet page's.

A benchmark, not a test: it prints figures and never fails on them. Run
it with Debian's /usr/bin/python3 and the end-to-end harness on the path:

  PYTHONPATH=tests/e2e /usr/bin/python3 bench/title_storm.py build/reelhaven
"""

import argparse
import json
import statistics
import tempfile
import time

import websocket

from harness import process_tree
from harness.accessibility import AccessibilityBus
from harness.client import Client
from harness.fixture_server import FixtureServer
from harness.x11 import X11
from harness.xserver import XServer

SCRIPT = """<!doctype html><meta charset=utf-8><title>Ready</title>
<body><p>storm</p><script>
let n = 0;
window.sink = '';
(function tick() {
    for (let i = 0; i < 20; i++, n++)
        %s = 'Storm ' + n;
    setTimeout(tick, 0);
})();
</script>"""
PAGES = {"quiet": SCRIPT % "window.sink", "storm": SCRIPT % "document.title"}
MODES = {"native": (), "views": ("--use-views",)}


def _window(x11, pid, timeout=60):
    """The page's window, once it is captioned by the page (its first X
    window may be replaced before that)."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for wid, name in x11.names(pid).items():
            if name and (name == "Ready" or name.startswith("Storm")):
                return wid
        time.sleep(0.05)
    raise TimeoutError("no captioned window")


def _round_trips(client, seconds):
    """Round trips of a command that Chromium answers on the browser
    process's UI thread (Qt's own: DevTools' Target.getTargets), one every
    100 ms for `seconds`; one unanswered in 10 s counts as 10 s."""
    conn = websocket.create_connection(
        client.devtools.browser()["webSocketDebuggerUrl"], timeout=10,
        http_no_proxy=["127.0.0.1"])
    trips = []
    try:
        end = time.monotonic() + seconds
        command = 0
        while time.monotonic() < end:
            command += 1
            sent = time.monotonic()
            conn.send(json.dumps({"id": command, "method": "Target.getTargets"}))
            try:
                while json.loads(conn.recv()).get("id") != command:
                    pass
            except websocket.WebSocketTimeoutException:
                pass
            trips.append(time.monotonic() - sent)
            time.sleep(max(0.0, 0.1 - (time.monotonic() - sent)))
    finally:
        conn.close()
    return trips


def run_once(binary, display, x11, server, mode, page, seconds, home,
             env=None):
    client = Client(binary, [*MODES[mode], f"--url={server.url('/' + page)}"],
                    display, home, home, f"{home}/{mode}-{page}.log",
                    devtools=True, env=env)
    try:
        wid = _window(x11, client.pid)
        cpu0 = process_tree.cpu_by_process([client.pid])
        trips = _round_trips(client, seconds)
        cpu1 = process_tree.cpu_by_process([client.pid])
        started = time.monotonic()
        x11.request_close(wid)
        code = client.wait_exit(60)
        return {"cpu": process_tree.grown(cpu0, cpu1),
                "median_ms": statistics.median(trips) * 1000,
                "worst_ms": max(trips) * 1000,
                "close_s": time.monotonic() - started, "exit": code}
    finally:
        client.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=12)
    parser.add_argument("--accessibility", action="store_true",
                        help="on a desktop accessibility bus with a screen "
                        "reader switched on, as Orca does")
    args = parser.parse_args()
    results = {}
    with tempfile.TemporaryDirectory() as home:
        xserver = XServer(home, window_manager=True)
        server = FixtureServer()
        for name, body in PAGES.items():
            server.pages["/" + name] = (200, {}, body)
        x11 = X11(xserver.name)
        a11y = None
        if args.accessibility:
            a11y = AccessibilityBus(home)
            a11y.set_screen_reader(True)
        try:
            for run in range(args.runs):
                order = ("quiet", "storm") if run % 2 == 0 else ("storm",
                                                                 "quiet")
                for mode in MODES:
                    for page in order:
                        results.setdefault((mode, page), []).append(run_once(
                            args.binary, xserver.name, x11, server, mode,
                            page, args.seconds, home,
                            a11y.env if a11y else None))
        finally:
            if a11y:
                a11y.stop()
            x11.close()
            server.stop()
            xserver.stop()

    figures = ("cpu", "median_ms", "worst_ms", "close_s")
    print(f"{args.runs} runs of {args.seconds:g} s each, medians"
          + (", screen reader on" if args.accessibility else ""))
    print("| window | figure | quiet | storm | storm/quiet |")
    print("|---|---|---|---|---|")
    for mode in MODES:
        for figure in figures:
            pick = max if figure == "worst_ms" else statistics.median
            quiet = pick(r[figure] for r in results[(mode, "quiet")])
            storm = pick(r[figure] for r in results[(mode, "storm")])
            ratio = storm / quiet if quiet else float("inf")
            print(f"| {mode} | {figure} | {quiet:.3f} | {storm:.3f} | "
                  f"{ratio:.2f} |")
        codes = {r["exit"] for page in PAGES for r in results[(mode, page)]}
        print(f"| {mode} | exit codes | {sorted(codes)} | | |")


if __name__ == "__main__":
    main()
