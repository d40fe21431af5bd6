"""Playback through Qt Quick beside the widget floor: the floor program
(Qt WebEngine's widget view, which renders off-screen and copies into the
widget) and floor-quick (its Qt Quick view in a window drawing straight to
the screen) in render-loop and swap-interval variants, on the same drawing
path, in alternating runs. Prints processor time per video second, dropped
frames and the split by kind of process, each as a ratio to the widget
floor of the same session, with the machine's load before and after.

    bench/probe_quick.py --floor=DIR/floor --floor-quick=DIR/floor-quick
                         [--runs=N] [--clips=h264,vp9] [--gl]

Run with Debian's /usr/bin/python3 and tests/e2e on PYTHONPATH, as
bench/run.sh runs bench.py. A probe: it prints figures, nothing else.
"""

import argparse
import os
import shutil
import sys
import tempfile

from harness.sound import SoundServer
from harness.window_watch import WindowWatch
from harness.x11 import X11
from harness.xserver import XServer

import clips
import evening
import load
import pages
from figures import median
from runs import QT_ENGINE_LIBRARY, Program, Setup


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--floor", required=True)
    parser.add_argument("--floor-quick", required=True)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--clips", default=",".join(clips.CLIPS))
    parser.add_argument("--gl", action="store_true",
                        help="Qt's default path (OpenGL) for every program "
                        "instead of the one the client would choose")
    parser.add_argument("--nice", type=int, default=-5)
    args = parser.parse_args()
    chosen = [c for c in args.clips.split(",") if c]
    for name in list(clips.CLIPS):
        if name not in chosen:
            del clips.CLIPS[name]

    path = {"QSG_RHI_BACKEND": "opengl"} if args.gl else {}

    def program(key, label, binary, env):
        return Program(key, label, label, lambda url, s, p: [binary, url],
                       QT_ENGINE_LIBRARY,
                       env_for=lambda port: dict(path, **env))
    programs = [
        program("floor", "widget floor", args.floor, {}),
        program("quick", "Qt Quick floor", args.floor_quick, {}),
        program("quick-basic", "Qt Quick floor, basic render loop",
                args.floor_quick, {"QSG_RENDER_LOOP": "basic"}),
        program("quick-threaded", "Qt Quick floor, threaded render loop",
                args.floor_quick, {"QSG_RENDER_LOOP": "threaded"}),
    ]
    if args.gl:
        programs.append(program("quick-swap0", "Qt Quick floor, swap "
                                "interval 0", args.floor_quick,
                                {"FLOOR_SWAP_INTERVAL": "0"}))

    log_dir = tempfile.mkdtemp(prefix="rh-probe-")
    clip_pages = clips.pages(os.path.join(log_dir, "clips"),
                             os.path.join(log_dir, "ffmpeg.log"))
    server = pages.serve(clip_pages)
    xserver = XServer(log_dir, window_manager=True, nice=args.nice)
    screen = WindowWatch(X11(xserver.name))
    sound = (SoundServer(os.path.join(log_dir, "pulse"),
                         os.path.join(log_dir, "pulseaudio.log"), args.nice)
             if shutil.which("pulseaudio") else None)
    setup = Setup(server, xserver.name, screen, log_dir, args.nice, sound)
    options = evening.Options(args.runs, 0, 0, 0, 0, 0, 0)
    samples = [load.sample("before")]
    try:
        results = evening.run_playback(programs, setup, options)
    finally:
        samples.append(load.sample("after"))
        if sound:
            sound.stop()
        screen.x11.close()
        xserver.stop()
        server.stop()

    for s in samples:
        print(f"load {s['when']}: {s['load'][0]:.2f} {s['load'][1]:.2f} "
              f"{s['load'][2]:.2f}, rest of the machine "
              f"{s['others']:.2f} cores busy")
    for clip in clips.CLIPS:
        base = [r for r in results[("floor", clip)] if r["verdict"] == "ok"]
        fcpu = median(r["cpu_per_s"] for r in base)
        for p in programs:
            runs = [r for r in results[(p.key, clip)] if r["verdict"] == "ok"]
            cpu = median(r["cpu_per_s"] for r in runs)
            kinds = sorted({k for r in runs for k in r["cpu_by_kind"]})
            split = ", ".join(
                f"{k} {median(r['cpu_by_kind'].get(k, 0.0) for r in runs):.3f}"
                for k in kinds)
            ratio = f"{cpu / fcpu:.3f}" if cpu and fcpu else "n/a"
            print(f"{clip} {p.label}: cpu/s {cpu if cpu is None else round(cpu, 3)}"
                  f" (x widget floor {ratio}; runs "
                  f"{[round(r['cpu_per_s'], 3) for r in runs]}), dropped "
                  f"{median(r['dropped'] for r in runs)}, ok {len(runs)} of "
                  f"{len(results[(p.key, clip)])}; by kind: {split}")
    print(f"(program output kept in {log_dir})", file=sys.stderr)


if __name__ == "__main__":
    main()
