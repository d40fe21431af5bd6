"""Growth over a long run: popups opened and closed, then navigations.

One run starts a program on the main page with DevTools served, then:
- popup rounds: the main page opens a popup (window.open, run through
  DevTools as if clicked), the popup's window shows its caption, and is
  closed the way a window manager closes it (WM_DELETE_WINDOW) until gone;
- navigations: the main window goes to another page of the same origin,
  until its caption shows it.
At checkpoints it takes PSS and unique pages of the whole tree (PSS also by
kind of process) and
counts what is alive, from outside: DevTools page targets and the mapped
top-level windows of the program. The time of each round is kept.
"""

import time

from harness import process_tree
from harness.waiting import wait_for
from harness.window_watch import Exited

from pages import POPUP_TITLE, SETTLE_S, START_TIMEOUT_S
from runs import tree_pss_by_kind, wait_caption

ROUND_TIMEOUT_S = 30
# Blink drops a page's location changes beyond 200 in 10 s ("Throttling
# navigation to prevent the browser from hanging"): a loop that navigates
# as fast as captions come back hits that after a few seconds in Qt
# WebEngine, where a navigation takes 20-30 ms here. Starting one at most
# every 60 ms stays below it, far faster than anyone clicks links.
NAVIGATION_SPACING_S = 0.06


def _is_popup(caption):
    # Chromium adds its own name to some captions.
    return caption.startswith(POPUP_TITLE)


def checkpoints(last):
    """Rounds after which the figures are taken: the first, the tenth, a
    few on the way and the last."""
    points = {1, 10, last // 4, last // 2, last} if last >= 10 else {1, last}
    return sorted(p for p in points if 1 <= p <= last)


def _sample(run, screen):
    time.sleep(SETTLE_S)
    pids = run.tree()
    return {"pss": process_tree.pss_kib(pids),
            "unique": process_tree.unique_kib(pids),
            "kinds": tree_pss_by_kind(pids),
            "pages": len(run.devtools.pages()),
            "windows": len(screen.x11.windows(run.pid, False))}


def measure(program, setup, rounds, navigations, tag):
    """{"popups": {round: sample}, "navigations": {n: sample}, "popup_times":
    [s], "navigation_times": [s], "base": sample, "verdict": str}."""
    result = {"popups": {}, "navigations": {}, "popup_times": [],
              "navigation_times": [], "base": None, "verdict": "failed"}
    screen = setup.screen
    with setup.run(program, "/grow.html?n=0", tag, devtools=True) as run:
        try:
            _, main, _ = wait_caption(screen, run, lambda n: n == "grow 0",
                                      START_TIMEOUT_S)
            page = wait_for(
                lambda: next((p for p in run.devtools.pages()
                              if "/grow.html" in p.get("url", "")), None),
                START_TIMEOUT_S, "the main page's DevTools target")
        except (TimeoutError, Exited, AssertionError) as e:
            result["verdict"] = f"no start ({type(e).__name__})"
            return result
        result["base"] = _sample(run, screen)
        marks = set(checkpoints(rounds))
        for r in range(1, rounds + 1):
            began = time.monotonic()
            run.devtools.evaluate(
                page, f"void window.open('/popup.html?r={r}', '_blank', "
                "'popup,width=800,height=600')", user_gesture=True)
            try:
                _, popup, _ = wait_caption(screen, run, _is_popup,
                                           ROUND_TIMEOUT_S)
                screen.x11.request_close(popup)
                screen.wait(lambda: popup not in screen.windows or
                            not screen.windows[popup]["mapped"],
                            ROUND_TIMEOUT_S, run.pidfd)
            except (TimeoutError, Exited) as e:
                result["verdict"] = (f"popup round {r}: "
                                     f"{type(e).__name__}")
                return result
            result["popup_times"].append(time.monotonic() - began)
            if r in marks:
                result["popups"][r] = _sample(run, screen)
        marks = set(checkpoints(navigations))
        began = 0.0
        for n in range(1, navigations + 1):
            time.sleep(max(0.0, began + NAVIGATION_SPACING_S -
                           time.monotonic()))
            began = time.monotonic()
            run.devtools.evaluate(page,
                                  f"void location.assign('/grow.html?n={n}')")
            try:
                screen.wait(lambda: screen.windows.get(main, {}).get("name")
                            == f"grow {n}", ROUND_TIMEOUT_S, run.pidfd)
            except (TimeoutError, Exited) as e:
                result["verdict"] = f"navigation {n}: {type(e).__name__}"
                return result
            result["navigation_times"].append(time.monotonic() - began)
            if n in marks:
                result["navigations"][n] = _sample(run, screen)
        result["verdict"] = "ok"
        run.close_timed(screen.x11, main, {})
        return result
