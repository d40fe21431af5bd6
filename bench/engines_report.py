"""Both engines side by side: each client against the floor built on its
own engine and against Chromium, all from the same session. Reporting
only; nothing here runs a program."""

import clips
from evening_report import _idle_medians, _num, _played
from figures import median, medians, mib, ratio, secs

# (client key, floor key): this machine's engine, then the Debian 13 root's.
PAIRS = (("native", "floor"), ("native-13", "floor-13"))
CHROMIUM = "chromium"


def section(programs, results, playback_results, idle_results):
    by_key = {p.key: p for p in programs}
    pairs = [(c, f) for c, f in PAIRS if c in by_key and f in by_key]
    if len(pairs) < 2:
        return []
    rows = []

    def row(name, unit, fmt, values, versus_chromium=True):
        """values: {program key: median}, Chromium's among them."""
        chromium = values.get(CHROMIUM)
        rows.append(f"| {name} | {unit} | " + " | ".join(
            f"{fmt(values.get(c))} | {fmt(values.get(f))} "
            f"| {ratio(values.get(c), values.get(f))} "
            f"| {ratio(values.get(c), chromium) if versus_chromium else '–'}"
            for c, f in pairs) + f" | {fmt(chromium)} |")

    keys = [k for pair in pairs for k in pair] + [CHROMIUM]

    if any(results.get(c) for c, _ in pairs):
        for figure, name, unit, fmt in (
                ("start", "Start-up to caption", "s", secs),
                ("cpu", "CPU to caption", "s", secs),
                ("unique", "Unique pages of tree, one window", "MiB",
                 mib)):
            row(name, unit, fmt, {
                key: medians(results.get(key, []), (figure,))[figure]
                for key in keys})
    for clip in clips.CLIPS if playback_results else ():
        for figure, name in (("cpu_per_s", "Playback CPU per video second"),
                             ("browser", "… of it in the browser process")):
            values = {}
            for key in keys:
                runs = _played(playback_results.get((key, clip), []))
                values[key] = median(
                    r["cpu_per_s"] if figure == "cpu_per_s" else
                    (r.get("cpu_by_kind") or {}).get("browser", 0.0)
                    for r in runs)
            # Chromium draws in its gpu-process, Qt WebEngine in its
            # browser process: their browser processes do not compare.
            row(f"{name}, {clips.LABELS[clip]}", "s", lambda v: _num(v, 3),
                values, figure == "cpu_per_s")
        row(f"PSS while playing, {clips.LABELS[clip]}", "MiB", mib, {
            key: medians(_played(playback_results.get((key, clip), [])),
                         ("pss",))["pss"] for key in keys})
    for state in ("shown", "minimised") if idle_results else ():
        row(f"Idle, raf page {state}, CPU", "% of a core",
            lambda v: _num(v, 2), {
                key: _idle_medians(idle_results.get((key, "raf"), []),
                                   state)["cpu_pct"] for key in keys})

    heads = "".join(f" {by_key[c].label.split(', ', 1)[-1]}: client | floor "
                    "| ×floor | ×Chromium |" for c, _ in pairs)
    return [
        "## Both engines",
        "",
        "Each engine's client against the floor built on that same engine "
        "(×floor) and against Chromium's --app window (×Chromium), all "
        "measured in this session, in alternation. Programs of the Debian "
        "13 root run through `scripts/debian13.sh` on the same display, "
        "sound server and page server; its shell and bubblewrap processes "
        "are not counted. The rows come from the tables below.",
        "",
        "| Figure | Unit |" + heads + " Chromium |",
        "|---|---|" + "---:|---:|---:|---:|" * len(pairs) + "---:|",
        *rows,
        "",
    ]
