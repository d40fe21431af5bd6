"""How busy the machine is around each benchmark, so that a reader can tell
a quiet run from one that shared the processors with other work.

At each point: the load averages (/proc/loadavg) and the processor time
the whole machine used over one second while none of the measured programs
runs (/proc/stat), which is other programs' work. The 1-minute load after a
benchmark, and before any but the first, still carries the benchmark's own
work, so the rule for a quiet run reads it only before the first one.
"""

import os
import time

# A run is quiet when the 1-minute load is below this before it starts...
QUIET_LOAD = 0.5
# ...and the rest of the machine uses less than this share of one core
# before and after every benchmark.
QUIET_OTHERS = 0.10
SAMPLE_S = 1.0

RULE = (f"quiet when the 1-minute load average is below {QUIET_LOAD:g} "
        "before the first benchmark and the rest of the machine uses less "
        f"than {QUIET_OTHERS * 100:.0f}% of one core (sampled over "
        f"{SAMPLE_S:g} s while no measured program runs) before and after "
        "every benchmark")


def _busy_and_total():
    with open("/proc/stat") as f:
        fields = [int(v) for v in f.readline().split()[1:]]
    idle = fields[3] + (fields[4] if len(fields) > 4 else 0)
    return sum(fields) - idle, sum(fields)


def sample(when):
    """The machine's load at one point, labelled `when`."""
    busy0, total0 = _busy_and_total()
    time.sleep(SAMPLE_S)
    busy1, total1 = _busy_and_total()
    cores = os.cpu_count() or 1
    others = ((busy1 - busy0) / (total1 - total0) * cores
              if total1 > total0 else None)
    return {"when": when, "load": os.getloadavg(), "others": others}


def quiet(samples):
    """True when `samples` (in order) meet the rule above."""
    if not samples:
        return False
    return (samples[0]["load"][0] < QUIET_LOAD and
            all(s["others"] is not None and s["others"] < QUIET_OTHERS
                for s in samples))


def section(samples):
    """The "Machine load" section's lines."""
    lines = [
        "## Machine load",
        "",
        f"{os.cpu_count()} cores. A session is {RULE}.",
        "",
        "| When | Load 1 min | 5 min | 15 min | Rest of the machine, "
        "cores busy |",
        "|---|---:|---:|---:|---:|",
    ]
    for s in samples:
        others = "n/a" if s["others"] is None else f"{s['others']:.2f}"
        lines.append(f"| {s['when']} | {s['load'][0]:.2f} "
                     f"| {s['load'][1]:.2f} | {s['load'][2]:.2f} "
                     f"| {others} |")
    lines += ["", "This session was " +
              ("quiet." if quiet(samples) else
               "**not quiet**: its figures shared the processors with "
               "other work; ratios measured side by side say more than "
               "the absolute figures."), ""]
    return lines
