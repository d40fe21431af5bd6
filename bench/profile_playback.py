"""Where the browser process's time goes during playback, on both engines:
the same clip played in each program (the floor and the client, on this
machine's Qt WebEngine and in the Debian 13 root), alternating, and for a
stretch of each playback

  - the processor time of every thread of the browser process (from
    /proc/<pid>/task/<tid>/stat), summed by thread name, per video second;
  - a sampled profile of the browser process (`perf record -e cpu-clock`),
    reported by thread, by library and by function.

A time-sampled profile, not instruction counts: this machine's processor
counters are not available to perf (`perf stat -e instructions true` says
"not supported" in this virtual machine). Both engines are sampled the
same way in the same session, so their shares compare.

    bench/profile_playback.py --floor=... [--client=...]
        [--other-runner=scripts/debian13.sh --other-floor=... --other-client=...]
        [--clip=h264] [--runs=2] [--seconds=8] [--out=DIR]

Run with Debian's /usr/bin/python3 and tests/e2e on PYTHONPATH, as
bench/run.sh runs bench.py. A probe: it prints figures, nothing else.
"""

import argparse
import collections
import os
import shutil
import subprocess
import sys
import tempfile
import time

from harness import process_tree
from harness.sound import SoundServer
from harness.waiting import WaitTimeout
from harness.window_watch import Exited, WindowWatch
from harness.x11 import X11
from harness.xserver import XServer

import clips
import load
import pages
from figures import median
from pages import START_TIMEOUT_S
from playback import _click_until
from runs import Setup, make_programs, process_kind, wait_caption


def thread_times(pid):
    """{thread name: user+system seconds} of every thread of `pid`."""
    times = collections.Counter()
    try:
        tids = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return times
    for tid in tids:
        try:
            with open(f"/proc/{pid}/task/{tid}/stat", "rb") as f:
                data = f.read()
        except OSError:
            continue
        name = data[data.index(b"(") + 1:data.rindex(b")")].decode(
            errors="replace")
        fields = data[data.rindex(b")") + 2:].split()
        times[name] += (int(fields[11]) + int(fields[12])) / process_tree.TICK
    return times


def browser_pid(run):
    return next((pid for pid in run.tree() if process_kind(pid) == "browser"),
                None)


def profile_once(program, clip, setup, tag, seconds, out_dir, perf):
    """(verdict, {thread: s per s}, perf data path or None, whole browser
    s per s)."""
    screen = setup.screen
    with setup.run(program, clips.url_path(clip), tag) as run:
        try:
            _, wid, name = wait_caption(screen, run,
                                        lambda n: n == "clip ready" or
                                        n.startswith("clip error"),
                                        START_TIMEOUT_S)
        except (TimeoutError, Exited) as e:
            screen.drain()
            return (f"clip never ready ({type(e).__name__}; captions "
                    f"{sorted({w['name'] for w in screen.windows.values() if w['name']})})",
                    {}, None, None)
        screen.x11.xdotool("mousemove", 1, 1)

        def reacted():
            now = screen.x11.name(wid) or ""
            return now if now != "clip ready" else None
        try:
            name = _click_until(screen.x11, wid, 400, 300, reacted,
                                "the clip to start")
        except WaitTimeout:
            return "no reaction to the click", {}, None, None
        if name != "clip playing":
            return name, {}, None, None
        # Past the start of playback (buffers, the first frames).
        time.sleep(2)
        pid = browser_pid(run)
        data = os.path.join(out_dir, f"{tag}.perf")
        before, began = thread_times(pid), time.monotonic()
        if perf:
            subprocess.run([perf, "record", "-q", "-e", "cpu-clock",
                            "-F", "499", "-p", str(pid), "-o", data, "--",
                            "sleep", str(seconds)],
                           stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        else:
            time.sleep(seconds)
        after, took = thread_times(pid), time.monotonic() - began
        per_thread = {n: (after[n] - before.get(n, 0.0)) / took
                      for n in after}
        whole = sum(per_thread.values())
        return "ok", per_thread, data if perf else None, whole


def perf_table(perf, data, sort, limit):
    """perf report's lines for `sort` (e.g. "comm" or "dso,sym")."""
    out = subprocess.run(
        [perf, "report", "-i", data, "--stdio", "--no-children",
         "--sort", sort, "--percent-limit", "0.5"],
        capture_output=True, text=True)
    lines = [line for line in out.stdout.splitlines()
             if line.strip() and not line.startswith("#")]
    return lines[:limit]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--floor", required=True)
    parser.add_argument("--client")
    parser.add_argument("--other-runner")
    parser.add_argument("--other-floor")
    parser.add_argument("--other-client")
    parser.add_argument("--clip", default="h264", choices=sorted(clips.CLIPS))
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--seconds", type=float, default=8)
    parser.add_argument("--nice", type=int, default=-5)
    parser.add_argument("--out", help="where the profiles are kept")
    args = parser.parse_args()

    out_dir = args.out or tempfile.mkdtemp(prefix="rh-profile-")
    os.makedirs(out_dir, exist_ok=True)
    perf = shutil.which("perf")
    other = None
    if args.other_runner:
        other = {"runner": args.other_runner,
                 "client": args.other_client or args.other_floor,
                 "floor": args.other_floor, "name": "Debian 13",
                 "this": "Debian 12"}
    programs, _ = make_programs(args.client or args.floor, args.floor,
                                other_engine=other)
    wanted = ["floor", "floor-13"] + (["native"] if args.client else []) + (
        ["native-13"] if args.other_client else [])
    programs = [p for p in programs if p.key in wanted]

    clip_pages = clips.pages(os.path.join(out_dir, "clips"),
                             os.path.join(out_dir, "ffmpeg.log"))
    server = pages.serve(clip_pages)
    xserver = XServer(out_dir, window_manager=True, nice=args.nice)
    screen = WindowWatch(X11(xserver.name))
    sound = (SoundServer(os.path.join(out_dir, "pulse"),
                         os.path.join(out_dir, "pulseaudio.log"), args.nice)
             if shutil.which("pulseaudio") else None)
    setup = Setup(server, xserver.name, screen, out_dir, args.nice, sound)
    results = collections.defaultdict(list)
    samples = [load.sample("before")]
    try:
        for i in range(args.runs):
            order = programs[i % len(programs):] + programs[:i % len(programs)]
            for p in order:
                r = profile_once(p, args.clip, setup, f"{p.key}-{i}",
                                 args.seconds, out_dir, perf)
                results[p.key].append(r)
                print(f"  {p.label} run {i + 1}: {r[0]}, browser "
                      f"{r[3] if r[3] is None else round(r[3], 3)} s/s",
                      file=sys.stderr, flush=True)
    finally:
        samples.append(load.sample("after"))
        if sound:
            sound.stop()
        screen.x11.close()
        xserver.stop()
        server.stop()

    for s in samples:
        print(f"load {s['when']}: {s['load'][0]:.2f} {s['load'][1]:.2f} "
              f"{s['load'][2]:.2f}, rest of the machine {s['others']:.2f} "
              "cores busy")
    print(f"\n## Browser process during playback of the {clips.LABELS[args.clip]}"
          f" clip, processor seconds per second (medians of {args.runs})\n")
    names = sorted({n for rs in results.values() for r in rs
                    for n, v in r[1].items() if v >= 0.002})
    print("| Thread | " + " | ".join(p.label for p in programs) + " |")
    print("|---|" + "---:|" * len(programs))
    for n in names + ["(whole process)"]:
        cells = []
        for p in programs:
            ok = [r for r in results[p.key] if r[0] == "ok"]
            v = median(r[3] if n == "(whole process)" else r[1].get(n, 0.0)
                       for r in ok)
            cells.append("n/a" if v is None else f"{v:.3f}")
        print(f"| {n} | " + " | ".join(cells) + " |")
    if perf:
        for p in programs:
            data = next((r[2] for r in results[p.key] if r[0] == "ok"), None)
            if not data:
                continue
            for sort, limit in (("comm", 12), ("dso", 12), ("comm,dso,sym", 25)):
                print(f"\n### {p.label}: perf report --sort {sort}\n")
                print("\n".join("    " + line
                                for line in perf_table(perf, data, sort,
                                                       limit)))
    print(f"\n(profiles and program output kept in {out_dir})",
          file=sys.stderr)


if __name__ == "__main__":
    main()
