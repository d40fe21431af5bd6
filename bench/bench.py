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
one-window and popup runs and writes the report; the display, windows,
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

import clips
import evening as evening_module
import pages
import targets
from figures import (count, cpu, exit_codes, median, medians, mib, pct,
                     per_extra, ratio, secs, shared_runs, spread, verdicts)
from pages import (OPENER_TITLE, PAGE_TITLE, POPUP_TITLE, SETTLE_S,
                   START_TIMEOUT_S, EXIT_TIMEOUT_S, WINDOW_SIZE)
from runs import Setup, check_window, make_programs


FIGURES = ("start", "cpu", "pss", "unique", "procs", "close")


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


COLUMNS = (("start", "Start-up to caption, s", secs),
           ("cpu", "CPU to caption, s", cpu),
           ("pss", "PSS of tree, MiB", mib),
           ("unique", "Unique pages of tree, MiB", mib),
           ("procs", "Processes", count),
           ("close", "Close to exit, s", secs))


def describe_window_table(programs, results):
    floor = medians(results["floor"], FIGURES)
    head = "| Program |" + "".join(f" {title} | ×floor |"
                                   for _, title, _ in COLUMNS) + " Window |"
    lines = [head, "|---|" + "---:|---:|" * len(COLUMNS) + "---|"]
    for p in programs:
        m = medians(results[p.key], FIGURES)
        lines.append(f"| {p.label} |" + "".join(
            f" {fmt(m[k])} | {ratio(m[k], floor[k])} |"
            for k, _, fmt in COLUMNS) + f" {verdicts(results[p.key])} |")
    return "\n".join(lines)


def describe_spread_table(programs, results):
    lines = [
        "| Program | Runs | Start-up, s | CPU, s | PSS, MiB | Unique, MiB "
        "| Close to exit, s | Exit codes | Runs with other engine processes "
        "| PSS in the other runs, MiB |",
        "|---|---:|---|---|---|---|---|---|---:|---:|",
    ]
    for p in programs:
        runs = results[p.key]
        alone = median(r["pss"] for r in runs if r["foreign"] == 0)
        lines.append(
            f"| {p.label} | {len(runs)} "
            f"| {spread([r['start'] for r in runs], secs)} "
            f"| {spread([r['cpu'] for r in runs], cpu)} "
            f"| {spread([r['pss'] for r in runs], mib)} "
            f"| {spread([r['unique'] for r in runs], mib)} "
            f"| {spread([r['close'] for r in runs], secs)} "
            f"| {exit_codes(runs)} | {shared_runs(runs)} | {mib(alone)} |")
    return "\n".join(lines)


def describe_split_table(programs, results):
    floor = medians(results["floor"], ("request", "after_request"))
    lines = [
        "| Program | Start to page request, s | ×floor "
        "| Page request to caption, s | ×floor |",
        "|---|---:|---:|---:|---:|",
    ]
    for p in programs:
        m = medians(results[p.key], ("request", "after_request"))
        lines.append(
            f"| {p.label} | {secs(m['request'])} "
            f"| {ratio(m['request'], floor['request'])} "
            f"| {secs(m['after_request'])} "
            f"| {ratio(m['after_request'], floor['after_request'])} |")
    return "\n".join(lines)


def describe_popup_table(modes, counts, popup_results, reference):
    """`reference`: the key of the popup floor the ratios are to, or None."""
    lines = [
        "| Program | Popups | Opener + popups captioned, s | ×floor "
        "| per extra popup, s | PSS of tree, MiB | PSS per extra window, MiB "
        "| Unique pages, MiB | Unique per extra window, MiB | ×floor "
        "| Processes | Last close to exit, s | ×floor | Windows |",
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|",
    ]
    keys = ("open", "pss", "unique", "procs", "close")
    for mode in modes:
        base = medians(popup_results[(mode.key, 0)], keys)
        ref_base = (medians(popup_results[(reference, 0)], keys)
                    if reference else None)
        for n in counts:
            runs = popup_results[(mode.key, n)]
            m = medians(runs, keys)
            ref = (medians(popup_results[(reference, n)], keys)
                   if reference else dict.fromkeys(keys))
            unique_per = per_unique_ref = None
            if n and None not in (m["unique"], base["unique"]):
                unique_per = (m["unique"] - base["unique"]) / n
            if n and ref_base and None not in (ref["unique"],
                                               ref_base["unique"]):
                per_unique_ref = (ref["unique"] - ref_base["unique"]) / n
            lines.append(
                f"| {mode.label} | {n} | {secs(m['open'])} "
                f"| {ratio(m['open'], ref['open'])} "
                f"| {per_extra(m['open'], base['open'], n)} "
                f"| {mib(m['pss'])} "
                f"| {per_extra(m['pss'], base['pss'], n, 1024, 1)} "
                f"| {mib(m['unique'])} "
                f"| {mib(unique_per) if n else '–'} "
                f"| {ratio(unique_per, per_unique_ref) if n else '–'} "
                f"| {count(m['procs'])} | {secs(m['close'])} "
                f"| {ratio(m['close'], ref['close'])} "
                f"| {verdicts(runs)} |")
    return "\n".join(lines)


TARGETS = (("start", "start-up", 0.05), ("pss", "PSS", 0.05),
           ("unique", "unique pages", 0.05), ("close", "close-to-exit", 0.10))


def alone_pss(runs):
    """Median PSS of the runs no other process shared the engine library
    with, when there are at least three of them; else None."""
    values = [r["pss"] for r in runs
              if r["foreign"] == 0 and r["pss"] is not None]
    return median(values) if len(values) >= 3 else None


def what_it_says(programs, results, modes, counts, popup_results):
    floor = medians(results["floor"], FIGURES)
    # PSS is judged on the runs that had the engine library to themselves
    # when client and floor both have enough of them: in the others PSS
    # says as much about the neighbours as about the program.
    floor_alone = alone_pss(results["floor"])
    sentences = []
    for p in programs:
        if not p.is_client:
            continue
        m = medians(results[p.key], FIGURES)
        own_alone = alone_pss(results[p.key])
        targets = TARGETS
        if floor_alone and own_alone:
            m["pss"], floor = own_alone, dict(floor, pss=floor_alone)
            targets = tuple((k, "PSS (runs alone)" if k == "pss" else n, l)
                            for k, n, l in TARGETS)
        else:
            floor = dict(floor, pss=medians(results["floor"], ("pss",))["pss"])
        met, missed = [], []
        for key, name, limit in targets:
            if m[key] is None or not floor[key]:
                missed.append(f"{name} (not measured)")
                continue
            text = f"{name} {pct(m[key], floor[key])}"
            (met if m[key] / floor[key] <= 1 + limit else missed).append(text)
        s = p.short[0].upper() + p.short[1:]
        if met:
            s += " is within its target of the floor for " + ", ".join(met)
        if missed:
            s += ("; it misses the target for " if met else
                  " misses the target for ") + ", ".join(missed)
        if m["cpu"] is not None and floor["cpu"]:
            s += f"; CPU time to caption {pct(m['cpu'], floor['cpu'])}"
        if m["procs"] is not None and floor["procs"]:
            s += (f"; it runs {m['procs']:g} processes to the floor's "
                  f"{floor['procs']:g}")
        split = medians(results[p.key], ("after_request",))["after_request"]
        floor_split = medians(results["floor"],
                              ("after_request",))["after_request"]
        if split is not None and floor_split:
            s += (f"; from the page request to the caption it takes "
                  f"{split * 1000:.0f} ms to the floor's "
                  f"{floor_split * 1000:.0f} ms")
        sentences.append(s + ".")
    shared = sum(shared_runs(results[p.key]) for p in programs)
    total = sum(len(results[p.key]) for p in programs)
    if shared:
        sentences.append(
            f"In {shared} of {total} runs other processes on the machine "
            "mapped the same engine library, which lowers PSS (shared pages "
            "are split with them) and costs CPU; the unique-pages column is "
            "immune to the first and CPU time to caption less sensitive to "
            "the second. The spread table gives the median PSS of the runs "
            "that had the engine library to themselves.")
    starts = [r["start"] for r in results["floor"] if r["start"] is not None]
    if len(starts) > 1:
        sentences.append(
            f"For scale: the floor's own start-up ranged from {min(starts):.3f} "
            f"to {max(starts):.3f} s over its runs, so start-up differences of "
            "a few percent between medians are within the noise of one "
            "session.")
    chromium = next((p for p in programs if p.key == "chromium"), None)
    if chromium:
        m = medians(results["chromium"], FIGURES)
        if None not in (m["start"], m["unique"], m["procs"], m["close"]) and \
                floor["start"] and floor["unique"] and floor["close"]:
            sentences.append(
                f"Chromium's own --app window (a newer Chromium than the one "
                f"inside Qt WebEngine, with its usual multi-process layout) "
                f"takes {m['start'] / floor['start']:.2f}× the floor's "
                f"start-up, {m['unique'] / floor['unique']:.2f}× its unique "
                f"memory over {m['procs']:g} processes, and "
                f"{m['close'] / floor['close']:.2f}× its close-to-exit time.")
    keys = ("unique", "open", "close")
    parts, per_window = [], {}
    last = max(counts) if counts else 0
    for mode in modes:
        base = medians(popup_results[(mode.key, 0)], keys)
        m = medians(popup_results[(mode.key, last)], keys)
        if not last or None in (m["unique"], base["unique"], m["open"],
                                base["open"]):
            continue
        per_window[mode.key] = (m["unique"] - base["unique"]) / last
        text = (f"{mode.short} {per_window[mode.key] / 1024:.1f} MiB and "
                f"{(m['open'] - base['open']) / last * 1000:.0f} ms")
        if m["close"] is not None and base["close"] is not None:
            text += (f", then {m['close'] * 1000:.0f} ms from the last close "
                     f"to exit ({base['close'] * 1000:.0f} ms without popups)")
        parts.append(text)
    if parts:
        sentences.append(f"Per extra popup with {last} open (unique memory, "
                         "time to open): " + "; ".join(parts) + ".")
    reference = per_window.get("floor-popups")
    if reference:
        ratios = [per_window[m.key] / reference for m in modes
                  if m.is_client and m.key in per_window]
        if ratios and max(ratios) < 0.95:
            sentences.append(
                f"The client's memory per window is "
                f"{min(ratios):.2f}–{max(ratios):.2f} of the floor with "
                "popups': where OpenGL is a rasterizer on the processor, as "
                "on this virtual display, the client composites in software "
                "and a window has no OpenGL surfaces to keep.")
        elif ratios and max(ratios) <= 1.05:
            sentences.append(
                "The client's memory per window is within 5% of the floor "
                "with popups: what a window costs is Qt WebEngine's own "
                "(a view, its compositor and its GL surfaces), not the "
                "client's.")
        elif ratios:
            sentences.append(
                f"The client's memory per window is up to "
                f"{(max(ratios) - 1) * 100:.0f}% above the floor with popups.")
    return " ".join(sentences)


# Main --------------------------------------------------------------------

BENCHMARKS = ("window", "popups", "playback", "idle", "growth")
# Runs and lengths: the full session, and --quick (under ten minutes).
FULL = {"runs": 9, "popup_runs": 5, "popups": "1,5,20", "playback_runs": 5,
        "idle_runs": 3, "idle_seconds": 30.0, "growth_runs": 1,
        "growth_rounds": 200, "growth_navigations": 500}
QUICK = {"runs": 3, "popup_runs": 1, "popups": "1,5", "playback_runs": 1,
         "idle_runs": 1, "idle_seconds": 10.0, "growth_runs": 1,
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

    programs, modes = make_programs(args.client, args.floor,
                                    args.floor_popups, args.chromium)
    by_key = {p.key: p for p in programs + modes}
    counts = [int(c) for c in args.popups.split(",") if c.strip()]
    if not counts or "popups" not in only:
        modes = []
    if "window" not in only:
        args.runs = 0
    # The long evening: the client in its native window beside the floor
    # and Chromium (the views window costs what the native one does).
    evening = [by_key[k] for k in ("native", "floor", "chromium")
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
    try:
        # One unmeasured run of each, so that every program starts from a
        # warm page cache.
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
        if options.playback_runs:
            playback_results = evening_module.run_playback(evening, setup,
                                                           options)
        if options.idle_runs:
            idle_results = evening_module.run_idle(evening, setup, options)
        if options.growth_runs:
            growth_results = evening_module.run_growth(growers, setup,
                                                       options)
    finally:
        if sound:
            sound.stop()
        screen.x11.close()
        xserver.stop()
        server.stop()

    elapsed = time.monotonic() - began
    load = os.getloadavg()
    report = [
        "# Reelhaven benchmark",
        "",
        f"Generated by `bench/run.sh` on "
        f"{datetime.datetime.now().strftime('%Y-%m-%d %H:%M')} "
        f"({os.cpu_count()} cores, load average {load[0]:.2f} "
        f"{load[1]:.2f} {load[2]:.2f} at the end); the measuring took "
        f"{elapsed:.0f} s{' (--quick)' if args.quick else ''}.",
        "",
    ]
    if args.runs:
        report += window_section(args.runs, programs, results)
    if modes:
        report += popup_section(modes, counts, popup_results, popup_rounds,
                                reference)
    report += evening_module.report(evening, growers, playback_results,
                                    idle_results, growth_results, options)
    save_results(os.path.join(log_dir, "evening.json"), playback_results,
                 idle_results, growth_results)
    report += targets.section(playback_results, idle_results, growth_results,
                              args.idle_seconds, "chromium" in by_key)
    if args.runs:
        report += [
            "## What the one-window and popup figures say",
            "",
            what_it_says(programs, results, modes, counts, popup_results),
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


def window_section(runs, programs, results):
    return [
        "Every program shows the same local page (served on 127.0.0.1) in an "
        "800x600 window on a private Xvfb (1280x1024x24) managed by openbox, "
        "each run from a fresh process and home directory. Figures are "
        f"medians of {runs} runs per program, taken in alternation after "
        "one unmeasured warm-up run each; ratios are to the floor's median "
        "from the same session.",
        "",
        "- *Start-up to caption*: from starting the process until a mapped "
        "window's `_NET_WM_NAME` shows the page's title.",
        "- *CPU to caption*: user and system CPU time of the process tree at "
        "that moment (less sensitive than wall time to other work on the "
        "machine).",
        f"- *PSS of tree*: proportional set size of the process and all its "
        f"descendants (`/proc/<pid>/smaps_rollup`), {SETTLE_S:g} s after the "
        "caption appeared.",
        "- *Unique pages of tree*: at the same moment, the resident pages of "
        "the tree, each physical page counted once (`/proc/<pid>/pagemap`): "
        "PSS as if the tree ran alone, unaffected by other programs that map "
        "the same libraries.",
        "- *Processes*: the process and all its descendants at that moment.",
        "- *Close to exit*: from a window manager's `WM_DELETE_WINDOW` until "
        "the process has ended.",
        "- *Window*: `ok` when the window was viewable at 800x600 with the "
        "page's colour on screen.",
        "",
        "## One window",
        "",
        describe_window_table(programs, results),
        "",
        "Where start-up goes (medians): from process start until the page "
        "server receives the request for the page (engine start-up, window, "
        "navigation), and from that request until the caption (loading, "
        "rendering, the title's way to the window):",
        "",
        describe_split_table(programs, results),
        "",
        "Spread (min–max over the runs):",
        "",
        describe_spread_table(programs, results),
        "",
    ]


def popup_section(modes, counts, popup_results, popup_rounds, reference):
    return [
            "## Popups",
            "",
            "Each program showing a page that opens N popups with "
            "`window.open` on load. *Opener + popups captioned*: from process "
            "start until the opener and N popup windows show their titles; "
            "*per extra popup*: (T_N − T_0) / N. *Per extra window*: "
            f"(M_N − M_0) / N, {SETTLE_S:g} s after the last caption. *Last "
            "close to exit*: every popup is closed (WM_DELETE_WINDOW) and "
            "gone, then the opener; from that last request until the process "
            "has ended. " +
            ("The floor with popups (`bench/floor/floor_popups.cc`) is the "
             "floor plus a window of its own for each popup; ratios are to "
             "it at the same N. " if reference else "") +
            f"Medians of {popup_rounds} runs, taken in alternation.",
            "",
            describe_popup_table(modes, [0] + counts, popup_results,
                                 reference),
            "",
    ]


if __name__ == "__main__":
    sys.exit(main())
