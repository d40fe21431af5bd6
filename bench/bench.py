"""Reelhaven's cost next to the floor any Qt WebEngine client pays.

Runs the client (native and views windows), the floor program (bench/floor)
and, when given, Chromium's own --app window against one page served on
127.0.0.1, on a private Xvfb managed by openbox, and watches them from
outside only: window captions and map state through X11, memory and process
counts through /proc, exits through a pidfd. Runs alternate between the
programs and every figure is the median of the runs, also given as a ratio
to the floor's median from the same session.

Then the long evening (evening.py): playback, idle and growth over a long
run, for the client, the floor and Chromium. This file orchestrates the
one-window and popup runs and puts the report together from bench_report.py
and evening_report.py; the display, windows,
pages and processes are the end-to-end tests' harness (tests/e2e/harness,
on PYTHONPATH).

A benchmark, not a test: it prints figures and never fails on them. It
exits non-zero only when it could not measure at all.

Run it with Debian's /usr/bin/python3 (python3-xlib); bench/run.sh builds
what it needs and calls it.
"""

import argparse
import collections
import datetime
import json
import os
import shutil
import sys
import tempfile
import time

from harness import process_tree
from harness.sound import SoundServer
from harness.window_watch import Exited, WindowWatch
from harness.x11 import X11
from harness.xserver import XServer

import bench_report
import clips
import evening as evening_module
import engines_report
import evening_report
import load
import pages
import targets
from bench_report import FIGURES
from figures import cpu, mib, secs
from pages import (OPENER_TITLE, PAGE_TITLE, POPUP_TITLE, SETTLE_S,
                   START_TIMEOUT_S, EXIT_TIMEOUT_S, WINDOW_SIZE)
from runs import Setup, check_window, make_programs


def measure_window(program, setup, tag):
    """Start-up, memory, processes and close-to-exit of one program showing
    the bench page. Returns a dict of figures (None where a step failed)."""
    result = dict.fromkeys(FIGURES + ("request", "after_request", "foreign",
                                      "rc"))
    result["window"] = "failed"
    screen, server = setup.screen, setup.server
    with setup.run(program, "/page.html", tag) as run:
        try:
            shown, _ = screen.wait(lambda: screen.titled(PAGE_TITLE),
                                   START_TIMEOUT_S, run.pidfd)
        except (TimeoutError, Exited) as e:
            result["window"] = ("no captioned window" if isinstance(
                e, TimeoutError) else "exited before its window")
            return result
        result["start"] = shown - run.started
        result["cpu"] = process_tree.cpu_seconds(run.tree())
        requested = server.requested("/page.html", since=run.started)
        if requested is not None:
            result["request"] = requested.time - run.started
            result["after_request"] = shown - requested.time
        time.sleep(SETTLE_S)
        pids = run.sample(result)
        screen.drain()
        ids = screen.titled(PAGE_TITLE)
        if not ids:
            result["window"] = "caption lost"
            return result
        wid = ids[0]
        if screen.x11.pid(wid) not in pids:
            result["window"] = "window of another process"
            return result
        result["window"] = check_window(screen, wid)
        run.close_timed(screen.x11, wid, result)
        return result


def measure_popups(program, count, setup, tag):
    """The client showing the opener page that opens `count` popups."""
    result = dict.fromkeys(("open", "pss", "unique", "procs", "close",
                            "foreign", "rc"))
    result["window"] = "failed"
    screen = setup.screen
    with setup.run(program, f"/opener.html?n={count}", tag) as run:
        def ready():
            return (screen.titled(OPENER_TITLE) and
                    len(screen.titled(POPUP_TITLE)) >= count)

        try:
            shown, _ = screen.wait(ready, START_TIMEOUT_S, run.pidfd)
        except (TimeoutError, Exited) as e:
            result["window"] = (f"{len(screen.titled(POPUP_TITLE))} of "
                                f"{count} popups" if isinstance(
                                    e, TimeoutError) else "exited early")
            return result
        result["open"] = shown - run.started
        time.sleep(SETTLE_S)
        run.sample(result)
        screen.drain()
        popups = screen.titled(POPUP_TITLE)
        opener = screen.titled(OPENER_TITLE)
        if len(popups) != count or len(opener) != 1:
            result["window"] = f"{len(popups)} popups, {len(opener)} openers"
            return result
        sizes = [screen.shown(wid) for wid in opener + popups]
        bad = [g for g in sizes
               if g is None or not g[4] or tuple(g[2:4]) != WINDOW_SIZE]
        result["window"] = "ok" if not bad else f"{len(bad)} not 800x600 shown"
        for wid in popups:
            screen.x11.request_close(wid)
        try:
            screen.wait(lambda: not screen.titled(POPUP_TITLE),
                        EXIT_TIMEOUT_S, run.pidfd)
        except (TimeoutError, Exited):
            result["window"] = "popups did not close"
            return result
        run.close_timed(screen.x11, opener[0], result)
        return result


# Main --------------------------------------------------------------------

BENCHMARKS = ("window", "popups", "playback", "idle", "growth")
# Runs and lengths: the full session, and --quick (under ten minutes).
FULL = {"runs": 9, "popup_runs": 5, "popups": "1,5,20", "playback_runs": 5,
        "idle_runs": 3, "idle_seconds": 30.0, "growth_runs": 1,
        "growth_rounds": 200, "growth_navigations": 500}
QUICK = {"runs": 3, "popup_runs": 1, "popups": "1,5", "playback_runs": 1,
         "idle_runs": 1, "idle_seconds": 5.0, "growth_runs": 1,
         "growth_rounds": 20, "growth_navigations": 50}
# From load until an idle measurement starts, and from minimising until the
# next: start-up work and the hiding of the page are over by then.
IDLE_SETTLE_S = 5.0

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--client", required=True)
    parser.add_argument("--floor", required=True)
    parser.add_argument("--floor-popups",
                        help="the floor with popups, the reference for them")
    parser.add_argument("--chromium", help="Chromium executable, if compared")
    parser.add_argument("--engine", default="this machine's Qt WebEngine",
                        help="what the labels call this machine's engine")
    parser.add_argument("--other-runner",
                        help="a command that runs a program on a second "
                        "engine (scripts/debian13.sh); with --other-client "
                        "and --other-floor, built for that engine")
    parser.add_argument("--other-client")
    parser.add_argument("--other-floor")
    parser.add_argument("--other-engine", default="the second engine",
                        help="what the labels call the second engine")
    parser.add_argument("--quick", action="store_true",
                        help="fewer and shorter runs of everything: a look "
                        "in minutes, not figures to keep")
    parser.add_argument("--only", default=",".join(BENCHMARKS),
                        help="benchmarks to run, comma-separated, of "
                        + ", ".join(BENCHMARKS))
    parser.add_argument("--runs", type=int, help="one-window runs")
    parser.add_argument("--popup-runs", type=int)
    parser.add_argument("--popups",
                        help="popup counts, comma-separated; empty for none")
    parser.add_argument("--playback-runs", type=int)
    parser.add_argument("--idle-runs", type=int)
    parser.add_argument("--idle-seconds", type=float,
                        help="length of each idle measurement")
    parser.add_argument("--growth-runs", type=int)
    parser.add_argument("--growth-rounds", type=int, help="popup rounds")
    parser.add_argument("--growth-navigations", type=int)
    parser.add_argument("--clip-dir", help="where the clips are made and "
                        "kept between sessions")
    parser.add_argument("--budget", type=float, default=400,
                        help="seconds of measuring after which popup rounds "
                        "stop early (the one-window rounds always run)")
    parser.add_argument("--nice", type=int, default=-5,
                        help="niceness of the display and the measured "
                        "programs (root only below 0; 0 leaves it)")
    parser.add_argument("--out", help="Markdown file to write the results to")
    parser.add_argument("--log-dir", help="where program output is kept")
    args = parser.parse_args()
    for name, value in (QUICK if args.quick else FULL).items():
        if getattr(args, name) is None:
            setattr(args, name, value)
    only = {b.strip() for b in args.only.split(",") if b.strip()}
    if only - set(BENCHMARKS):
        parser.error(f"unknown benchmark in --only: {args.only}")

    log_dir = args.log_dir or tempfile.mkdtemp(prefix="rh-bench-logs-")
    os.makedirs(log_dir, exist_ok=True)

    other = None
    if args.other_runner:
        if not (args.other_client and args.other_floor):
            parser.error("--other-runner needs --other-client and "
                         "--other-floor")
        other = {"runner": args.other_runner, "client": args.other_client,
                 "floor": args.other_floor, "name": args.other_engine,
                 "this": args.engine}
    programs, modes = make_programs(args.client, args.floor,
                                    args.floor_popups, args.chromium, other)
    by_key = {p.key: p for p in programs + modes}
    counts = [int(c) for c in args.popups.split(",") if c.strip()]
    if not counts or "popups" not in only:
        modes = []
    if "window" not in only:
        args.runs = 0
    # The long evening: the client in its native window beside the floor
    # and Chromium (the views window costs what the native one does).
    evening = [by_key[k] for k in ("native", "floor", "floor-gl", "native-13",
                                   "floor-13", "chromium")
               if k in by_key]
    growers = [by_key[k] for k in ("native", "floor-popups", "chromium")
               if k in by_key]
    options = evening_module.Options(
        args.playback_runs if "playback" in only else 0,
        args.idle_runs if "idle" in only else 0, args.idle_seconds,
        IDLE_SETTLE_S, args.growth_runs if "growth" in only else 0,
        args.growth_rounds, args.growth_navigations)
    reference = "floor-popups" if args.floor_popups else None

    began = time.monotonic()
    clip_pages = {}
    if options.playback_runs:
        clip_pages = clips.pages(args.clip_dir or os.path.join(log_dir,
                                                               "clips"),
                                 os.path.join(log_dir, "ffmpeg.log"))
    server = pages.serve(clip_pages)
    xserver = XServer(log_dir, window_manager=True, nice=args.nice)
    screen = WindowWatch(X11(xserver.name))
    sound = None
    if options.playback_runs and shutil.which("pulseaudio"):
        sound = SoundServer(os.path.join(log_dir, "pulse"),
                            os.path.join(log_dir, "pulseaudio.log"), args.nice)
    setup = Setup(server, xserver.name, screen, log_dir, args.nice, sound)
    playback_results = idle_results = growth_results = {}
    results = {p.key: [] for p in programs}
    popup_results = collections.defaultdict(list)
    popup_rounds = 0
    load_samples = []

    def measured(name, benchmark, *args):
        """Runs one benchmark with the machine's load before and after."""
        load_samples.append(load.sample(f"before {name}"))
        try:
            return benchmark(*args)
        finally:
            load_samples.append(load.sample(f"after {name}"))

    try:
        # One unmeasured run of each, so that every program starts from a
        # warm page cache.
        if args.runs or modes:
            load_samples.append(load.sample("before one window and popups"))
        for p in programs:
            measure_window(p, setup, f"warmup-{p.key}")
            if args.runs == 0 and not modes:
                break
        for i in range(args.runs):
            # Round-robin, starting one further along each round.
            order = programs[i % len(programs):] + programs[:i % len(programs)]
            for p in order:
                r = measure_window(p, setup, f"{p.key}-{i}")
                results[p.key].append(r)
                print(f"  run {i + 1}/{args.runs} {p.label}: "
                      f"start {secs(r['start'])} s, cpu {cpu(r['cpu'])} s, "
                      f"pss {mib(r['pss'])} MiB, unique {mib(r['unique'])} MiB, "
                      f"{r['procs']} processes, close {secs(r['close'])} s, "
                      f"window {r['window']}, others {r['foreign']}",
                      file=sys.stderr, flush=True)
        popup_cases = [(m, n) for n in [0] + counts for m in modes]
        round_time = 0.0
        for i in range(args.popup_runs if modes else 0):
            spent = time.monotonic() - began
            if i and spent + round_time > args.budget:
                print(f"  popup rounds stop after {i}: {spent:.0f} s spent",
                      file=sys.stderr, flush=True)
                break
            round_began = time.monotonic()
            shift = i % len(popup_cases)
            for mode, n in popup_cases[shift:] + popup_cases[:shift]:
                r = measure_popups(mode, n, setup,
                                   f"popups-{mode.key}-{n}-{i}")
                popup_results[(mode.key, n)].append(r)
                print(f"  popups run {i + 1}/{args.popup_runs} {mode.label} "
                      f"n={n}: open {secs(r['open'])} s, pss {mib(r['pss'])} "
                      f"MiB, unique {mib(r['unique'])} MiB, close "
                      f"{secs(r['close'])} s, windows {r['window']}",
                      file=sys.stderr, flush=True)
            popup_rounds = i + 1
            round_time = time.monotonic() - round_began
        if args.runs or modes:
            load_samples.append(load.sample("after one window and popups"))
        if options.playback_runs:
            playback_results = measured("playback",
                                        evening_module.run_playback,
                                        evening, setup, options)
        if options.idle_runs:
            # The floor on Qt's default path idles only in the full
            # session: --quick keeps to its ten minutes.
            idlers = [p for p in evening
                      if not (args.quick and p.key == "floor-gl")]
            idle_results = measured("idle", evening_module.run_idle,
                                    idlers, setup, options)
        if options.growth_runs:
            growth_results = measured("growth", evening_module.run_growth,
                                      growers, setup, options)
    finally:
        if sound:
            sound.stop()
        screen.x11.close()
        xserver.stop()
        server.stop()

    elapsed = time.monotonic() - began
    averages = os.getloadavg()
    report = [
        "# Reelhaven benchmark",
        "",
        f"Generated by `bench/run.sh` on "
        f"{datetime.datetime.now().strftime('%Y-%m-%d %H:%M')} "
        f"({os.cpu_count()} cores, load average {averages[0]:.2f} "
        f"{averages[1]:.2f} {averages[2]:.2f} at the end); the measuring took "
        f"{elapsed:.0f} s{' (--quick)' if args.quick else ''}.",
        "",
    ]
    report += load.section(load_samples)
    report += engines_report.section(programs, results, playback_results,
                                     idle_results)
    if args.runs:
        report += bench_report.window_section(args.runs, programs, results)
    if modes:
        report += bench_report.popup_section(modes, counts, popup_results,
                                             popup_rounds, reference)
    report += evening_report.report(evening, growers, playback_results,
                                    idle_results, growth_results, options)
    save_results(os.path.join(log_dir, "evening.json"), playback_results,
                 idle_results, growth_results)
    report += targets.section(playback_results, idle_results, growth_results,
                              args.idle_seconds, "chromium" in by_key)
    if args.runs:
        report += [
            "## What the one-window and popup figures say",
            "",
            bench_report.what_it_says(programs, results, modes, counts, popup_results),
            "",
        ]
    text = "\n".join(report)
    print(text)
    if args.out:
        with open(args.out, "w") as f:
            f.write(text)
    print(f"(program output kept in {log_dir})", file=sys.stderr)
    measured = any(r["start"] is not None for p in programs
                   for r in results[p.key]) or any(
        r["verdict"] == "ok" for rs in list(playback_results.values()) +
        list(idle_results.values()) + list(growth_results.values())
        for r in rs)
    return 0 if measured else 1


def save_results(path, playback_results, idle_results, growth_results):
    """The long evening's raw figures, kept beside the programs' output so
    that a table or a target can be looked at again without a new session."""
    def keyed(results):
        return {"|".join(k) if isinstance(k, tuple) else k: v
                for k, v in results.items()}
    with open(path, "w") as f:
        json.dump({"playback": keyed(playback_results),
                   "idle": keyed(idle_results),
                   "growth": keyed(growth_results)}, f, default=str)


if __name__ == "__main__":
    sys.exit(main())
