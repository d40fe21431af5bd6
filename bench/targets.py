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
"""

import statistics

import clips
import evening_report as evening
import idle
from figures import count, median, medians, mib
from harness.process_tree import TICK

# How far beyond the floor a figure may be, as a fraction of the floor's.
MARGIN = 0.05


def _met(ok):
    return "n/a" if ok is None else ("yes" if ok else "**no**")


def _le(value, limit):
    return None if value is None or limit is None else value <= limit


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
    return "n/a" if v is None else f"{v:.{digits}f}"


def _playback_rows(playback, chromium_present):
    rows = []
    for clip in clips.CLIPS:
        label = clips.LABELS[clip]
        keys = ("cpu_per_s", "dropped")
        runs = playback.get((evening.CLIENT, clip), [])
        m = medians(evening._played(runs), keys)
        f = medians(evening._played(playback.get((evening.FLOOR, clip), [])),
                    keys)
        c = medians(evening._played(playback.get((evening.CHROMIUM, clip),
                                                 [])), keys)
        fvalues = [r["cpu_per_s"] for r in evening._played(
            playback.get((evening.FLOOR, clip), []))]
        limit = (None if f["cpu_per_s"] is None
                 else max(f["cpu_per_s"] * (1 + MARGIN), max(fvalues)))
        rows.append(_row(
            f"Playback {label}: CPU per video second within 5% of the floor",
            _f(m["cpu_per_s"], 3), _f(f["cpu_per_s"], 3),
            _f(c["cpu_per_s"], 3), f"≤ {_f(limit, 3)}",
            _le(m["cpu_per_s"], limit),
            "5% of the floor's median or its worst run (the floor's own "
            f"runs spread over {_spread(fvalues)})"))
        if chromium_present:
            floor_x = ("n/a" if not c["cpu_per_s"] or f["cpu_per_s"] is None
                       else f"{f['cpu_per_s'] / c['cpu_per_s']:.2f}×")
            rows.append(_row(
                f"Playback {label}: CPU per video second at or below "
                "Chromium's",
                _f(m["cpu_per_s"], 3), _f(f["cpu_per_s"], 3),
                _f(c["cpu_per_s"], 3), f"≤ {_f(c['cpu_per_s'], 3)}",
                _le(m["cpu_per_s"], c["cpu_per_s"]),
                f"the floor itself is at {floor_x} Chromium's"))
        limit = (None if f["dropped"] is None
                 else f["dropped"] * (1 + MARGIN) + 1)
        rows.append(_row(
            f"Playback {label}: dropped frames within 5% of the floor",
            count(m["dropped"]), count(f["dropped"]), count(c["dropped"]),
            f"≤ {_f(limit, 1)}", _le(m["dropped"], limit),
            "5% of the floor's count, plus one frame"))
        sound = {key: [r["sound"] for r in playback.get((key, clip), [])
                       if r["sound"] is not None]
                 for key in (evening.CLIENT, evening.FLOOR, evening.CHROMIUM)}
        heard = sound[evening.CLIENT]
        rows.append(_row(
            f"Playback {label}: with sound, in every run",
            evening._yes_no(heard), evening._yes_no(sound[evening.FLOOR]),
            (evening._yes_no(sound[evening.CHROMIUM]) if chromium_present
             else ""), "yes",
            bool(heard) and all(heard) and len(heard) == len(runs)))
    return rows


def _idle_rows(idle_results, seconds, chromium_present):
    rows = []
    tick_pct = 100.0 / TICK / seconds if seconds else 0.0
    for page in idle.PAGES:
        for state in idle.STATES:
            runs = idle_results.get((evening.CLIENT, page), [])
            fruns = idle_results.get((evening.FLOOR, page), [])
            if not runs or not fruns:
                continue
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
                _f(m, 2), _f(f, 2), _f(c, 2), f"≤ {_f(limit, 2)}",
                _le(m, limit),
                "5% of the floor's median or its worst run, plus one clock "
                f"tick over the {seconds:g} s measured"))
    runs = idle_results.get((evening.CLIENT, "raf"), [])
    if runs:
        m = evening._idle_medians(runs, "minimised")["fps"]
        f = evening._idle_medians(idle_results.get((evening.FLOOR, "raf"),
                                                   []), "minimised")["fps"]
        c = (evening._idle_medians(idle_results.get((evening.CHROMIUM, "raf"),
                                                    []), "minimised")["fps"]
             if chromium_present else None)
        limit = max(c or 0.0, 1.0)
        rows.append(_row(
            "Idle, animation page, window minimised: frames per second "
            "throttled to Chromium's background rate",
            _f(m, 1), _f(f, 1), _f(c, 1), f"≤ {limit:.1f}", _le(m, limit),
            "Chromium's rate, or one frame a second"))
    return rows


def _upper_quartile(values):
    values = [v for v in values if v is not None]
    if len(values) < 2:
        return values[0] if values else None
    return statistics.quantiles(values, n=4)[2]


def _growth_rows(growth_results):
    runs = growth_results.get(evening.CLIENT, [])
    fruns = growth_results.get(evening.GROWTH_FLOOR, [])
    if not runs:
        return []
    rows = []
    g = evening._growth_figures(runs)
    f = evening._growth_figures(fruns)
    c = evening._growth_figures(growth_results.get(evening.CHROMIUM, []))
    limit = (None if None in (f["grown"], f["at10"])
             else f["grown"] + MARGIN * f["at10"])
    rows.append(_row(
        "Growth: PSS from popup round 10 to the end (MiB) within the floor's "
        "growth plus 5% of its round-10 PSS",
        mib(g["grown"]), mib(f["grown"]), mib(c["grown"]),
        f"≤ {mib(limit)}", _le(g["grown"], limit)))
    rows.append(_row(
        "Growth: live pages and windows back to the start after the last "
        "popup", g["back"], f["back"], c["back"], "yes", g["back"] == "yes"))
    cruns = growth_results.get(evening.CHROMIUM, [])
    for part, what in (("popup_times", "a popup round"),
                       ("navigation_times", "a navigation")):
        last = evening._times(runs, part, first=False)
        limit = _upper_quartile([t for r in runs for t in r[part][:10]])
        rows.append(_row(
            f"Growth: {what} no slower at the end than at the start (ms, "
            "median of the last ten)",
            evening._ms(last), evening._ms(evening._times(fruns, part, False)),
            evening._ms(evening._times(cruns, part, False)),
            f"≤ {evening._ms(limit)}", _le(last, limit),
            "the upper quartile of the first ten"))
    return rows


def section(playback, idle_results, growth_results, idle_seconds,
            chromium_present):
    """The "Targets" section's lines, or none when nothing was measured."""
    rows = (_playback_rows(playback, chromium_present) if playback else [])
    rows += (_idle_rows(idle_results, idle_seconds, chromium_present)
             if idle_results else [])
    rows += _growth_rows(growth_results) if growth_results else []
    if not rows:
        return []
    lines = [
        "## Targets",
        "",
        "Each of the long evening's targets against this session's "
        "medians (Reelhaven in its native window; the floor is the floor "
        "with popups for growth).",
        "",
        "| Target | Reelhaven | Floor | Chromium --app | Allowed | Met | "
        "Allowance |",
        "|---|---:|---:|---:|---:|---|---|",
    ]
    for r in rows:
        lines.append(f"| {r['target']} | {r['client']} | {r['floor']} "
                     f"| {r['chromium'] or '–'} | {r['allowed']} "
                     f"| {_met(r['ok'])} | {r['rule'] or '–'} |")
    judged = [r for r in rows if r["ok"] is not None]
    missed = [r["target"] for r in judged if not r["ok"]]
    lines += ["", f"The client meets {len(judged) - len(missed)} of "
              f"{len(judged)} targets" +
              (": it misses " + "; ".join(missed) + "." if missed else "."),
              ""]
    return lines
