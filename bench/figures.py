"""Medians, ratios and the way figures are written in the tables."""

import collections
import statistics


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def medians(runs, keys):
    return {k: median(r[k] for r in runs) for k in keys}


def spread(values, fmt):
    values = [v for v in values if v is not None]
    if not values:
        return "n/a"
    return f"{fmt(min(values))}–{fmt(max(values))}"


def secs(v):
    return "n/a" if v is None else f"{v:.3f}"


def cpu(v):
    return "n/a" if v is None else f"{v:.2f}"


def mib(kib):
    return "n/a" if kib is None else f"{kib / 1024:.1f}"


def count(v):
    return "n/a" if v is None else f"{v:g}"


def ratio(v, floor):
    if v is None or not floor:
        return "n/a"
    return f"{v / floor:.3f}"


def verdicts(runs, key="window"):
    counts = collections.Counter(r[key] for r in runs)
    return "; ".join(f"{k} ×{n}" if len(counts) > 1 or n > 1 else k
                     for k, n in counts.items())


def exit_codes(runs):
    codes = sorted({r["rc"] for r in runs if r["rc"] is not None})
    return ",".join(str(c) for c in codes) or "n/a"


def shared_runs(runs):
    return sum(1 for r in runs if r["foreign"])


def per_extra(value, base, n, scale=1.0, digits=3):
    if not n or value is None or base is None:
        return "–"
    return f"{(value - base) / n / scale:.{digits}f}"


def pct(value, floor):
    return f"{(value / floor - 1) * 100:+.1f}%"
