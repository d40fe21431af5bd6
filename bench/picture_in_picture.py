"""Playback in the small picture-in-picture window beside the full window:
what a film costs once the window is small and kept above.

Each run starts the client (native and views windows) on one page served
on 127.0.0.1 and a private Xvfb managed by openbox; the page loops a
720p H.264 clip, muted. The same client plays it for the given seconds
in its full 800 by 600 window and for as long in the small window (the
page's requestPictureInPicture(), with a user gesture); which comes first
alternates between runs. Over each stretch it reads, per second of video
played: the processor time of the browser process (which holds
Chromium's GPU service in Qt WebEngine, and Qt's drawing), the renderers
and the whole tree (from /proc), and the frames the page's
getVideoPlaybackQuality() counts as dropped. Every figure is the median
of its runs, printed with the small window's ratio to the full one.

A benchmark, not a test: it prints figures and never fails on them. Run
it with Debian's /usr/bin/python3 and the end-to-end harness on the path:

  PYTHONPATH=tests/e2e /usr/bin/python3 bench/picture_in_picture.py build/reelhaven
"""

import argparse
import os
import statistics
import subprocess
import tempfile
import time

from harness import process_tree
from harness.client import Client
from harness.fixture_server import FixtureServer
from harness.waiting import wait_for
from harness.x11 import X11
from harness.xserver import XServer

PAGE = ("<!doctype html><meta charset=utf-8><title>Film</title>"
        "<body style='margin:0'><video src=/clip.mp4 loop muted "
        "style='width:100%'></video>")
MODES = {"native": (), "views": ("--use-views",)}
STATES = ("full", "small")
KINDS = ("browser", "renderer", "tree")
QUALITY = ("(() => { const v = document.querySelector('video'); "
           "const q = v.getVideoPlaybackQuality(); "
           "return [v.currentTime, q.droppedVideoFrames, "
           "q.totalVideoFrames]; })()")


def make_clip(path, seconds):
    subprocess.run(
        ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
         "-f", "lavfi",
         "-i", f"testsrc2=size=1280x720:rate=25:duration={seconds}",
         "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
         "-movflags", "+faststart", path],
        check=True, timeout=120, stdin=subprocess.DEVNULL)
    with open(path, "rb") as f:
        return f.read()


def kind(pid):
    """"browser" (no --type) or the process's --type ("renderer" for the
    zygote's children, which keep the zygote's command line)."""
    line = b" ".join(process_tree.command_line(pid))
    at = line.find(b"--type=")
    if at < 0:
        return "browser"
    name = line[at + 7:].split(b" ")[0].decode()
    return "renderer" if name == "zygote" else name


def cpu_by_kind(root):
    pids = process_tree.tree(root)
    seconds = process_tree.cpu_by_process(pids)
    kinds = {pid: kind(pid) for pid in seconds}
    return seconds, kinds


def stretch(client, page, root, seconds):
    """Figures per second of video over `seconds` of playing."""
    cpu0, _ = cpu_by_kind(root)
    time0, dropped0, _ = client.devtools.evaluate(page, QUALITY)
    time.sleep(seconds)
    cpu1, kinds = cpu_by_kind(root)
    time1, dropped1, _ = client.devtools.evaluate(page, QUALITY)
    played = time1 - time0
    if played <= 0:  # Looped over the end: the clip is longer than that.
        played = seconds
    result = {"dropped": (dropped1 - dropped0) / played}
    for name in KINDS:
        pick = {p: s for p, s in cpu1.items()
                if name == "tree" or kinds[p] == name}
        result[name] = process_tree.grown(cpu0, pick) / played
    return result


def run_once(binary, display, x11, server, mode, order, seconds, home):
    client = Client(binary, [*MODES[mode], f"--url={server.url('/')}"],
                    display, home, home, f"{home}/{mode}.log",
                    devtools=True)
    try:
        wid = wait_for(lambda: (x11.find(client.pid, "Film") or [None])[0],
                       60, "the window")
        page = client.devtools.wait_page_url(server.url("/"))
        client.devtools.evaluate(
            page, "document.querySelector('video').play().then(() => 1)",
            user_gesture=True)
        time.sleep(2)  # Past the start's own work.
        results = {}
        # Back to the full window at the end: the small one's close only
        # leaves picture-in-picture.
        for state in (*order, "full"):
            if state == "small":
                opened = client.devtools.evaluate(
                    page, "document.querySelector('video')"
                          ".requestPictureInPicture().then(() => 'ok', "
                          "e => e.name)", user_gesture=True)
                if opened != "ok":
                    raise RuntimeError(f"picture-in-picture: {opened}")
                wait_for(lambda: x11.geometry(wid)[2] == 400, 20,
                         "the small window")
            else:
                client.devtools.evaluate(
                    page, "document.pictureInPictureElement && "
                          "document.exitPictureInPicture().then(() => 1)")
                wait_for(lambda: x11.geometry(wid)[2] == 800, 20,
                         "the full window")
            if len(results) == len(STATES):
                break
            time.sleep(1)
            results[state] = stretch(client, page, client.pid, seconds)
        x11.request_close(wid)
        client.wait_exit(60)
        return results
    finally:
        client.kill()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("binary")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=10)
    args = parser.parse_args()
    results = {}
    with tempfile.TemporaryDirectory() as home:
        clip = make_clip(os.path.join(home, "clip.mp4"), 60)
        xserver = XServer(home, window_manager=True)
        server = FixtureServer()
        server.pages["/"] = (200, {}, PAGE)
        server.pages["/clip.mp4"] = (200, {"Content-Type": "video/mp4"},
                                     clip)
        x11 = X11(xserver.name)
        try:
            for run in range(args.runs):
                order = STATES if run % 2 == 0 else STATES[::-1]
                for mode in MODES:
                    once = run_once(args.binary, xserver.name, x11, server,
                                    mode, order, args.seconds, home)
                    for state, figures in once.items():
                        results.setdefault((mode, state), []).append(figures)
        finally:
            x11.close()
            server.stop()
            xserver.stop()

    print(f"{args.runs} runs of {args.seconds:g} s in each window, 720p "
          "H.264, medians per second of video")
    print("| window | figure | full | small | small/full |")
    print("|---|---|---|---|---|")
    for mode in MODES:
        for figure in ("dropped", *(f"{k}" for k in KINDS)):
            full = statistics.median(r[figure]
                                     for r in results[(mode, "full")])
            small = statistics.median(r[figure]
                                      for r in results[(mode, "small")])
            ratio = f"{small / full:.2f}" if full else "-"
            name = figure if figure == "dropped" else f"cpu {figure} s"
            print(f"| {mode} | {name} | {full:.3f} | {small:.3f} | "
                  f"{ratio} |")


if __name__ == "__main__":
    main()
