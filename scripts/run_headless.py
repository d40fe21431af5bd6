#!/usr/bin/python3
"""Runs the client on a virtual display, screenshots its window, closes it.

Usage: run_headless.py CLIENT [client arguments...]
The screenshot goes to reelhaven-screenshot.png in the working directory
(or to $REELHAVEN_SCREENSHOT). It drives the display through the end-to-end
tests' harness: scripts/run.sh puts tests/e2e on PYTHONPATH.
"""
import os
import subprocess
import sys
import tempfile
import time

from harness.waiting import WaitTimeout, wait_for
from harness.x11 import X11
from harness.xserver import XServer


def main():
    client_path, args = os.path.realpath(sys.argv[1]), sys.argv[2:]
    shot = os.path.abspath(os.environ.get("REELHAVEN_SCREENSHOT",
                                          "reelhaven-screenshot.png"))
    with tempfile.TemporaryDirectory(prefix="reelhaven-run-") as scratch:
        server = XServer(scratch, window_manager=True)
        x11 = X11(server.name)
        client = subprocess.Popen([client_path] + args,
                                  env=dict(os.environ, DISPLAY=server.name),
                                  start_new_session=True)
        try:
            window = wait_for(lambda: (x11.windows(client.pid, False) or
                                       [None])[0],
                              timeout=60, what="the client's window")
            # Loaded: the caption has moved on from the one it starts with.
            try:
                wait_for(lambda: x11.name(window) not in (None, "Reelhaven"),
                         timeout=30, what="the page's title")
            except WaitTimeout:
                print("The page gave no title within 30 s; screenshot anyway.")
            time.sleep(1)  # Let the first frame reach the screen.
            subprocess.run(["import", "-display", server.name, "-window",
                            hex(window), shot], check=True)
            print(f"Screenshot of the window saved to {shot}")
            x11.request_close(window)
            code = client.wait(timeout=30)
            print(f"Reelhaven exited with code {code}")
            return code
        finally:
            if client.poll() is None:
                client.kill()
            x11.close()
            server.stop()


if __name__ == "__main__":
    sys.exit(main())
