"""Playback: a clip played with sound after a click, as a person watches one.

Figures of one run: CPU time of the whole process tree per second of video
(from the "playing" event to "ended"), the frames the page's own
getVideoPlaybackQuality() counts as dropped, PSS of the tree half-way
through, and whether the sound server saw a stream from the tree.
"""

import time

from harness import process_tree
from harness.waiting import WaitTimeout, wait_for
from harness.window_watch import Exited

import clips
from pages import START_TIMEOUT_S
from runs import process_kind, wait_caption

FIGURES = ("cpu_per_s", "dropped", "total", "pss", "sound", "cpu_by_kind")


def measure(program, clip, setup, tag):
    result = dict.fromkeys(FIGURES)
    result["verdict"] = "failed"
    screen = setup.screen
    with setup.run(program, clips.url_path(clip), tag) as run:
        try:
            _, wid, name = wait_caption(
                screen, run, lambda n: n in ("clip ready",) or
                n.startswith("clip error"), START_TIMEOUT_S)
        except (TimeoutError, Exited) as e:
            result["verdict"] = ("clip never ready" if isinstance(
                e, TimeoutError) else "exited early")
            return result
        if name != "clip ready":
            result["verdict"] = name[5:]
            return result

        def reacted():
            now = screen.x11.name(wid) or ""
            return now if now != "clip ready" else None
        # Off the spot of the last run's click first: the harness's click
        # waits for the pointer to move there.
        screen.x11.xdotool("mousemove", 1, 1)
        try:
            # Chromium drops input to a new document until its first
            # contentful paint is on screen, so click until the page reacts.
            name = _click_until(screen.x11, wid, 400, 300, reacted,
                                "the clip to start")
        except WaitTimeout:
            result["verdict"] = "no reaction to the click"
            return result
        began = time.monotonic()
        cpu0 = process_tree.cpu_by_process(run.tree())
        if name != "clip playing":
            result["verdict"] = name[5:]
            return result
        time.sleep(clips.SECONDS / 2)
        pids = run.tree()
        result["pss"] = process_tree.pss_kib(pids)
        if setup.sound:
            streams = setup.sound.sink_inputs() or {}
            result["sound"] = int(any(pid in streams for pid in pids))
        try:
            _, _, name = wait_caption(
                screen, run, lambda n: n.startswith("clip ended") or
                n.startswith("clip error"),
                clips.SECONDS * 3 - (time.monotonic() - began))
        except (TimeoutError, Exited) as e:
            result["verdict"] = ("did not end" if isinstance(e, TimeoutError)
                                 else "exited while playing")
            return result
        pids = run.tree()
        cpu1 = process_tree.cpu_by_process(pids)
        kinds = {pid: process_kind(pid) for pid in pids}
        if not name.startswith("clip ended"):
            result["verdict"] = name[5:]
            return result
        dropped, total, duration = name.split()[2:5]
        result["dropped"], result["total"] = int(dropped), int(total)
        # Per process, so that a helper ending meanwhile takes only its
        # own time along; where it went, by kind of process, for the log.
        result["cpu_per_s"] = process_tree.grown(cpu0, cpu1) / float(duration)
        result["cpu_by_kind"] = {}
        for pid, seconds in cpu1.items():
            kind = kinds.get(pid, "?")
            result["cpu_by_kind"][kind] = (
                result["cpu_by_kind"].get(kind, 0.0) +
                (seconds - cpu0.get(pid, 0.0)) / float(duration))
        result["verdict"] = "ok"
        run.close_timed(screen.x11, wid, {})
        return result


def _click_until(x11, wid, x, y, done, what, attempts=5, timeout=3):
    """Clicks at (x, y) in `wid` until `done()` holds; returns its value.
    The programs measured here differ in when their first frame is on
    screen, and Chromium drops input that comes before it, so a benchmark
    clicks again rather than tell each program's readiness apart. (The
    end-to-end tests click once, when the page's first contentful paint is
    on screen, which they read through DevTools.)"""
    for attempt in range(attempts):
        # A pixel further each time: "mousemove --sync" waits for the
        # pointer to move, and would wait forever on the same spot.
        x11.click(wid, x + attempt, y)
        try:
            return wait_for(done, timeout, what)
        except WaitTimeout:
            if attempt == attempts - 1:
                raise
