"""The long evening: playback, idle and growth over a long run, each taken
for the client in its native window, the floor and Chromium's --app window
in alternation, and reported as medians with ratios to the floor and to
Chromium. The measuring itself is in playback.py, idle.py and growth.py;
the tables and what they say are in evening_report.py."""

import collections
import sys
import time

import clips
import growth
import idle
import playback
from evening_report import _num
from figures import mib


class Options:
    """How much of each benchmark to run."""

    def __init__(self, playback_runs, idle_runs, idle_seconds, idle_settle,
                 growth_runs, growth_rounds, growth_navigations):
        self.playback_runs = playback_runs
        self.idle_runs = idle_runs
        self.idle_seconds = idle_seconds
        self.idle_settle = idle_settle
        self.growth_runs = growth_runs
        self.growth_rounds = growth_rounds
        self.growth_navigations = growth_navigations


def _log(text):
    print("  " + text, file=sys.stderr, flush=True)


def _rotated(items, i):
    return items[i % len(items):] + items[:i % len(items)]


def run_playback(programs, setup, options):
    """{(program key, clip): [result]}"""
    results = collections.defaultdict(list)
    cases = [(p, c) for c in clips.CLIPS for p in programs]
    for i in range(options.playback_runs):
        for p, clip in _rotated(cases, i):
            r = playback.measure(p, clip, setup, f"play-{p.key}-{clip}-{i}")
            results[(p.key, clip)].append(r)
            _log(f"playback {i + 1}/{options.playback_runs} {p.label} "
                 f"{clip}: cpu/s {_num(r['cpu_per_s'], 3)}, dropped "
                 f"{r['dropped']} of {r['total']}, pss {mib(r['pss'])} MiB, "
                 f"sound {r['sound']}, {r['verdict']}; cpu/s by kind " +
                 ", ".join(f"{k} {v:.3f}" for k, v in
                           sorted((r["cpu_by_kind"] or {}).items())))
    return results


def run_idle(programs, setup, options):
    """{(program key, page): [result]}"""
    results = collections.defaultdict(list)
    cases = [(p, page) for page in idle.PAGES for p in programs]
    for i in range(options.idle_runs):
        for p, page in _rotated(cases, i):
            r = idle.measure(p, page, setup, options.idle_seconds,
                             options.idle_settle, f"idle-{p.key}-{page}-{i}")
            results[(p.key, page)].append(r)
            _log(f"idle {i + 1}/{options.idle_runs} {p.label} {page}: " +
                 ", ".join(f"{s} cpu {_num(r[s]['cpu_pct'], 2)}% wake-ups "
                           f"{_num(r[s]['wakeups'], 0)}/s fps "
                           f"{_num(r[s]['fps'], 1)}" for s in idle.STATES) +
                 f", {r['verdict']}")
    return results


def run_growth(programs, setup, options):
    """{program key: [result]}"""
    results = collections.defaultdict(list)
    for i in range(options.growth_runs):
        for p in _rotated(programs, i):
            began = time.monotonic()
            r = growth.measure(p, setup, options.growth_rounds,
                               options.growth_navigations,
                               f"growth-{p.key}-{i}")
            results[p.key].append(r)
            last = r["popups"].get(options.growth_rounds, {})
            _log(f"growth {i + 1}/{options.growth_runs} {p.label}: "
                 f"{len(r['popup_times'])} popup rounds, "
                 f"{len(r['navigation_times'])} navigations in "
                 f"{time.monotonic() - began:.0f} s; pss "
                 f"{mib((r['base'] or {}).get('pss'))} -> "
                 f"{mib(last.get('pss'))} MiB, {r['verdict']}")
    return results
