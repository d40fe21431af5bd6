"""Idle cost: a page left alone, in a window shown and then minimised.

One run shows one page: once it has loaded and settled, CPU time of the
process tree and its wake-ups (voluntary context switches of every thread,
from /proc) are taken over a window of time with the window shown; then the
window is minimised (iconified through the window manager) and the same is
taken again. On the animation page the frames it drew in each window of
time (its caption counts them) give its rate: a hidden page should draw
none, as Chromium's do.
"""

import time

from harness import process_tree
from harness.window_watch import Exited

from pages import PAGE_TITLE, START_TIMEOUT_S
from runs import caption, wait_caption

PAGES = {"static": "/page.html", "raf": "/raf.html"}
STATES = ("shown", "minimised")
FIGURES = ("cpu_pct", "wakeups", "fps")


def _frames(screen, wid):
    name = caption(screen, wid) or ""
    return int(name[4:]) if name.startswith("raf ") else None


def _window(run, screen, wid, seconds):
    """CPU %, wake-ups per second and frames per second over `seconds`."""
    pids = run.tree()
    cpu0 = process_tree.cpu_by_process(pids)
    wake0 = process_tree.wakeups(pids)
    frames0, began = _frames(screen, wid), time.monotonic()
    time.sleep(seconds)
    # Counted per process and per thread, so that one ending in between
    # takes its own figures along instead of what others did meanwhile.
    pids = run.tree()
    cpu1 = process_tree.cpu_by_process(pids)
    wake1 = process_tree.wakeups(pids)
    frames1, spent = _frames(screen, wid), time.monotonic() - began
    return {"cpu_pct": process_tree.grown(cpu0, cpu1) / spent * 100,
            "wakeups": process_tree.grown(wake0, wake1) / spent,
            "fps": (None if frames0 is None or frames1 is None
                    else (frames1 - frames0) / spent)}


def measure(program, page, setup, seconds, settle, tag):
    """{state: {figure: value}} and a verdict, for one run on `page`."""
    result = {state: dict.fromkeys(FIGURES) for state in STATES}
    result["verdict"] = "failed"
    screen = setup.screen
    with setup.run(program, PAGES[page], tag) as run:
        loaded = ((lambda n: n == PAGE_TITLE) if page == "static" else
                  (lambda n: n.startswith("raf ") and n != "raf 0"))
        try:
            _, wid, _ = wait_caption(screen, run, loaded, START_TIMEOUT_S)
        except (TimeoutError, Exited) as e:
            result["verdict"] = ("not loaded" if isinstance(e, TimeoutError)
                                 else "exited early")
            return result
        time.sleep(settle)
        result["shown"] = _window(run, screen, wid, seconds)
        screen.x11.xdotool("windowminimize", wid)
        try:
            screen.wait(lambda: not screen.windows.get(wid, {}).get("mapped"),
                        10, run.pidfd)
        except (TimeoutError, Exited):
            result["verdict"] = "not minimised"
            return result
        time.sleep(settle)
        result["minimised"] = _window(run, screen, wid, seconds)
        result["verdict"] = "ok"
        run.close_timed(screen.x11, wid, {})
        return result
