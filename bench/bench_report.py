"""The report of bench.py's one-window and popup runs: the tables, with
ratios to the floor, and what they say. Reporting only; nothing here runs a
program."""

from figures import (count, cpu, exit_codes, median, medians, mib, pct,
                     per_extra, ratio, secs, shared_runs, spread, verdicts)
from pages import SETTLE_S


# What each one-window run measures.
FIGURES = ("start", "cpu", "pss", "unique", "procs", "close")

COLUMNS = (("start", "Start-up to caption, s", secs),
           ("cpu", "CPU to caption, s", cpu),
           ("pss", "PSS of tree, MiB", mib),
           ("unique", "Unique pages of tree, MiB", mib),
           ("procs", "Processes", count),
           ("close", "Close to exit, s", secs))


def describe_window_table(programs, results):
    head = "| Program |" + "".join(f" {title} | ×floor |"
                                   for _, title, _ in COLUMNS) + " Window |"
    lines = [head, "|---|" + "---:|---:|" * len(COLUMNS) + "---|"]
    for p in programs:
        m = medians(results[p.key], FIGURES)
        floor = medians(results[p.floor], FIGURES)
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
    lines = [
        "| Program | Start to page request, s | ×floor "
        "| Page request to caption, s | ×floor |",
        "|---|---:|---:|---:|---:|",
    ]
    for p in programs:
        m = medians(results[p.key], ("request", "after_request"))
        floor = medians(results[p.floor], ("request", "after_request"))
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
    sentences = []
    for p in programs:
        if not p.is_client:
            continue
        # Each client against the floor of its own engine. PSS is judged on
        # the runs that had the engine library to themselves when client
        # and floor both have enough of them: in the others PSS says as
        # much about the neighbours as about the program.
        floor = medians(results[p.floor], FIGURES)
        floor_alone = alone_pss(results[p.floor])
        m = medians(results[p.key], FIGURES)
        own_alone = alone_pss(results[p.key])
        targets = TARGETS
        if floor_alone and own_alone:
            m["pss"], floor = own_alone, dict(floor, pss=floor_alone)
            targets = tuple((k, "PSS (runs alone)" if k == "pss" else n, l)
                            for k, n, l in TARGETS)
        else:
            floor = dict(floor, pss=medians(results[p.floor], ("pss",))["pss"])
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
        floor_split = medians(results[p.floor],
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
    floor = medians(results["floor"], FIGURES)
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
