#!/usr/bin/python3
"""Runs the client on a virtual display, screenshots its window, closes it.

Usage: run_headless.py CLIENT [client arguments...]
The screenshot goes to reelhaven-screenshot.png in the working directory
(or $REELHAVEN_SCREENSHOT).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "tests", "e2e"))

from harness.display import VirtualDisplay  # noqa: E402
from harness.client import Client  # noqa: E402


def main():
    client_path, args = sys.argv[1], sys.argv[2:]
    shot = os.path.abspath(os.environ.get("REELHAVEN_SCREENSHOT",
                                          "reelhaven-screenshot.png"))
    with VirtualDisplay(window_manager=True) as display:
        client = Client(client_path, args, display)
        try:
            window = client.wait_for_main_window(timeout=30)
            # Loaded: the caption has moved on from the initial one.
            client.wait_for_title_change(window, "Reelhaven", timeout=30)
            display.settle()
            display.screenshot(window, shot)
            print(f"Screenshot of the window saved to {shot}")
            display.close_window(window)
            code = client.wait_exit(timeout=30)
            print(f"Reelhaven exited with code {code}")
            return code
        finally:
            client.kill()


if __name__ == "__main__":
    sys.exit(main())
