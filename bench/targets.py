"""The long evening's targets, each checked against the figures of the same
session: met or not, with what was measured and what was allowed.

Where a target says "within 5% of the floor" and the figure is a small
count or near zero (dropped frames, idle CPU), 5% of it is below what one
run can tell apart, and the same goes for playback CPU, whose runs spread
by several percent around their median, the floor's as the client's. So
the allowance also takes in how far the floor moves by itself: for dropped
frames one frame, for playback CPU the floor's own worst run, for idle CPU
that and one clock tick over the measured time. Each rule is written beside
its row, so that a reader can disagree with it.

The floor is the cheaper of its two drawing paths for each figure: the one
the client would choose on this machine, and Qt's default path. Every row
is printed whatever ran: a figure that was not measured (Chromium not
installed, a benchmark left out with --only, a run that failed) says so,
and its target counts as not met.
"""

import statistics

import clips
import evening_report as evening
import idle
from figures import count, median, medians, mib
from harness.process_tree import TICK

# How far beyond the floor a figure may be, as a fraction of the floor's.
MARGIN = 0.05
# The floor on Qt's default drawing path, beside the floor on the client's.
FLOOR_GL = "floor-gl"
NOT_MEASURED = "not measured"


def _met(ok):
    return "yes" if ok else "**no**"


def _le(value, limit):
    """Met only when both were measured."""
    return value is not None and limit is not None and value <= limit


def _row(target, client, floor, chromium, allowed, ok, rule=""):
    return {"target": target, "client": client, "floor": floor,
            "chromium": chromium, "allowed": allowed, "ok": ok, "rule": rule}


def _spread(values):
    """The spread of `values` around their median, as "-a% to +b%"."""
    mid = median(values)
    if not mid:
        return "n/a"
    return (f"{(min(values) / mid - 1) * 100:+.0f}% to "
            f"{(max(values) / mid - 1) * 100:+.0f}%")


def _f(v, digits):
    return NOT_MEASURED if v is None else f"{v:.{digits}f}"


def _limit(v, digits, prefix="≤ "):
    return NOT_MEASURED if v is None else f"{prefix}{v:.{digits}f}"


def _n(v):
    return NOT_MEASURED if v is None else count(v)


def _cheaper_floor(results, key, figure):
    """(runs, path) of the floor whose median of `figure` is the lower: the
    floor on the client's drawing path or on Qt's default one. `key` maps a
    program key to the results' key; `figure` maps a run to a value."""
    best = ([], "")
    for program, path in ((evening.FLOOR, "on the client's path"),
                          (FLOOR_GL, "on Qt's default path")):
        runs = results.get(key(program), [])
        value = median(figure(r) for r in runs)
        if value is not None and (not best[0] or value < median(
                figure(r) for r in best[0])):
            best = (runs, path)
    return best


def _playback_rows(playback, chromium_present):
    rows = []
    for clip in clips.CLIPS:
        label = clips.LABELS[clip]
        keys = ("cpu_per_s", "dropped")  # rows in this order
        runs = playback.get((evening.CLIENT, clip), [])
        m = medians(evening._played(runs), keys)
        c = medians(evening._played(playback.get((evening.CHROMIUM, clip),
                                                 [])), keys)
        for key in keys:
            floor_runs, path = _cheaper_floor(
                playback, lambda p: (p, clip),
                lambda r, key=key: r[key] if r["verdict"] == "ok" else None)
            floor_runs = evening._played(floor_runs)
            if key == "cpu_per_s":
                fvalues = [r["cpu_per_s"] for r in floor_runs]
                f = median(fvalues)
                limit = (None if f is None
                         else max(f * (1 + MARGIN), max(fvalues)))
                rows.append(_row(
                    f"Playback {label}: CPU per video second within 5% of "
                    "the floor",
                    _f(m["cpu_per_s"], 3), _f(f, 3), _f(c["cpu_per_s"], 3),
                    _limit(limit, 3), _le(m["cpu_per_s"], limit),
                    f"the floor {path or '(not measured)'}: 5% of its "
                    "median or its worst run (its own runs spread over "
                    f"{_spread(fvalues)})"))
                floor_x = ("n/a" if not c["cpu_per_s"] or f is None
                           else f"{f / c['cpu_per_s']:.2f}×")
                rows.append(_row(
                    f"Playback {label}: CPU per video second at or below "
                    "Chromium's",
                    _f(m["cpu_per_s"], 3), _f(f, 3), _f(c["cpu_per_s"], 3),
                    _limit(c["cpu_per_s"], 3),
                    _le(m["cpu_per_s"], c["cpu_per_s"]),
                    f"the floor itself is at {floor_x} Chromium's"))
            else:
                f = median(r["dropped"] for r in floor_runs)
                limit = None if f is None else f * (1 + MARGIN) + 1
                rows.append(_row(
                    f"Playback {label}: dropped frames within 5% of the "
                    "floor",
                    _n(m["dropped"]), _n(f), _n(c["dropped"]),
                    _limit(limit, 1), _le(m["dropped"], limit),
                    f"the floor {path or '(not measured)'}: 5% of its "
                    "count, plus one frame"))
        sound = {key: [r["sound"] for r in playback.get((key, clip), [])
                       if r["sound"] is not None]
                 for key in (evening.CLIENT, evening.FLOOR, evening.CHROMIUM)}
        heard = sound[evening.CLIENT]

        def heard_in(key):
            return evening._yes_no(sound[key]) if sound[key] else NOT_MEASURED
        rows.append(_row(
            f"Playback {label}: with sound, in every run",
            heard_in(evening.CLIENT), heard_in(evening.FLOOR),
            heard_in(evening.CHROMIUM), "yes",
            bool(heard) and all(heard) and len(heard) == len(runs)))
    return rows


def _idle_rows(idle_results, seconds, chromium_present):
    rows = []
    tick_pct = 100.0 / TICK / seconds if seconds else 0.0
    for page in idle.PAGES:
        for state in idle.STATES:
            runs = idle_results.get((evening.CLIENT, page), [])
            fruns, path = _cheaper_floor(
                idle_results, lambda p: (p, page),
                lambda r: r[state]["cpu_pct"])
            m = evening._idle_medians(runs, state)["cpu_pct"]
            fvalues = [r[state]["cpu_pct"] for r in fruns
                       if r[state]["cpu_pct"] is not None]
            f = median(fvalues)
            c = evening._idle_medians(
                idle_results.get((evening.CHROMIUM, page), []),
                state)["cpu_pct"]
            limit = (None if f is None else
                     max(f * (1 + MARGIN), max(fvalues)) + tick_pct)
            rows.append(_row(
                f"Idle, {page} page, window {state}: CPU (% of a core) "
                "within 5% of the floor",
                _f(m, 2), _f(f, 2), _f(c, 2), _limit(limit, 2),
                _le(m, limit),
                f"the floor {path or '(not measured)'}: 5% of its "
                "median or its worst run, plus one clock tick over the "
                f"{seconds:g} s measured"))
    runs = idle_results.get((evening.CLIENT, "raf"), [])
    m = evening._idle_medians(runs, "minimised")["fps"]
    f = evening._idle_medians(idle_results.get((evening.FLOOR, "raf"), []),
                              "minimised")["fps"]
    c = evening._idle_medians(idle_results.get((evening.CHROMIUM, "raf"), []),
                              "minimised")["fps"]
    # Chromium's rate, but never below one frame a second: a rate of 0 is
    # within what one run can tell apart from 1.
    limit = None if c is None else max(c, 1.0)
    rows.append(_row(
        "Idle, animation page, window minimised: frames per second "
        "throttled to Chromium's background rate",
        _f(m, 1), _f(f, 1), _f(c, 1), _limit(limit, 1), _le(m, limit),
        "Chromium's rate, or one frame a second"))
    return rows


def _upper_quartile(values):
    values = [v for v in values if v is not None]
    if len(values) < 2:
        return values[0] if values else None
    return statistics.quantiles(values, n=4)[2]


def _mib(kib):
    return NOT_MEASURED if kib is None else mib(kib)


def _ms(seconds):
    return NOT_MEASURED if seconds is None else evening._ms(seconds)


def _back(figures):
    return NOT_MEASURED if figures["back"] == "n/a" else figures["back"]


def _growth_rows(growth_results):
    runs = growth_results.get(evening.CLIENT, [])
    fruns = growth_results.get(evening.GROWTH_FLOOR, [])
    rows = []
    g = evening._growth_figures(runs)
    f = evening._growth_figures(fruns)
    c = evening._growth_figures(growth_results.get(evening.CHROMIUM, []))
    limit = (None if None in (f["grown"], f["at10"])
             else f["grown"] + MARGIN * f["at10"])
    rows.append(_row(
        "Growth: PSS from popup round 10 to the end (MiB) within the floor's "
        "growth plus 5% of its round-10 PSS",
        _mib(g["grown"]), _mib(f["grown"]), _mib(c["grown"]),
        _limit(None if limit is None else limit / 1024, 1),
        _le(g["grown"], limit)))
    rows.append(_row(
        "Growth: live pages and windows back to the start after the last "
        "popup", _back(g), _back(f), _back(c), "yes", g["back"] == "yes"))
    cruns = growth_results.get(evening.CHROMIUM, [])
    for part, what in (("popup_times", "a popup round"),
                       ("navigation_times", "a navigation")):
        last = evening._times(runs, part, first=False)
        limit = _upper_quartile([t for r in runs for t in r[part][:10]])
        rows.append(_row(
            f"Growth: {what} no slower at the end than at the start (ms, "
            "median of the last ten)",
            _ms(last), _ms(evening._times(fruns, part, False)),
            _ms(evening._times(cruns, part, False)),
            NOT_MEASURED if limit is None else f"≤ {evening._ms(limit)}",
            _le(last, limit), "the upper quartile of the first ten"))
    return rows


def section(playback, idle_results, growth_results, idle_seconds,
            chromium_present):
    """The "Targets" section's lines: every target, measured or not."""
    rows = _playback_rows(playback or {}, chromium_present)
    rows += _idle_rows(idle_results or {}, idle_seconds, chromium_present)
    rows += _growth_rows(growth_results or {})
    lines = [
        "## Targets",
        "",
        "Each of the long evening's targets against this session's "
        "medians (Reelhaven in its native window; the floor is the cheaper "
        "of its two drawing paths for each figure, and the floor with popups "
        "for growth). A target whose figures were not measured is not met." +
        ("" if chromium_present else
         " Chromium was not measured in this session."),
        "",
        "| Target | Reelhaven | Floor | Chromium --app | Allowed | Met | "
        "Allowance |",
        "|---|---:|---:|---:|---:|---|---|",
    ]
    for r in rows:
        lines.append(f"| {r['target']} | {r['client']} | {r['floor']} "
                     f"| {r['chromium']} | {r['allowed']} "
                     f"| {_met(r['ok'])} | {r['rule'] or '–'} |")
    missed = [r["target"] for r in rows if not r["ok"]]
    lines += ["", f"The client meets {len(rows) - len(missed)} of "
              f"{len(rows)} targets" +
              (": it misses " + "; ".join(missed) + "." if missed else "."),
              ""]
    return lines
