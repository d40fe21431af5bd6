"""The long evening's report: tables of medians with ratios to the floor
and to Chromium, and what they say, from the results evening.py gathers.
Reporting only; nothing here runs a program."""


import clips
import idle
from figures import count, median, medians, mib, ratio, verdicts


# Tables ------------------------------------------------------------------

def _num(v, digits):
    return "n/a" if v is None else f"{v:.{digits}f}"


def _ratios(v, floor, chromium):
    return f"{ratio(v, floor)} | {ratio(v, chromium)}"


def describe_playback(programs, floor, chromium, results):
    lines = [
        "| Program | Clip | CPU per video second, s | ×floor | ×Chromium "
        "| Dropped frames | of frames | ×floor | PSS of tree while playing, "
        "MiB | ×floor | ×Chromium | Sound stream | Runs |",
        "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|",
    ]
    keys = ("cpu_per_s", "dropped", "total", "pss")
    for clip in clips.CLIPS:
        c = medians(_played(results.get((chromium, clip), [])), keys)
        for p in programs:
            # Each against the floor of its own engine.
            f = medians(_played(results[(p.floor, clip)]), keys)
            runs = results[(p.key, clip)]
            m = medians(_played(runs), keys)
            sound = [r["sound"] for r in runs if r["sound"] is not None]
            lines.append(
                f"| {p.label} | {clips.LABELS[clip]} "
                f"| {_num(m['cpu_per_s'], 3)} "
                f"| {_ratios(m['cpu_per_s'], f['cpu_per_s'], c['cpu_per_s'])} "
                f"| {count(m['dropped'])} | {count(m['total'])} "
                f"| {ratio(m['dropped'], f['dropped'])} "
                f"| {mib(m['pss'])} | {_ratios(m['pss'], f['pss'], c['pss'])} "
                f"| {_yes_no(sound)} | {verdicts(runs, 'verdict')} |")
    return "\n".join(lines)


def playback_by_kind(programs, results):
    """CPU per video second by kind of process, medians of the runs that
    played: where each program spends what playback costs it."""
    kinds = sorted({kind for rs in results.values() for r in _played(rs)
                    for kind in (r.get("cpu_by_kind") or {})})
    lines = [
        "| Program | Clip | " + " | ".join(kinds) + " | whole tree |",
        "|---|---|" + "---:|" * (len(kinds) + 1),
    ]
    for clip in clips.CLIPS:
        for p in programs:
            runs = _played(results.get((p.key, clip), []))
            cells = [median((r.get("cpu_by_kind") or {}).get(kind, 0.0)
                            for r in runs) for kind in kinds]
            whole = median(r["cpu_per_s"] for r in runs)
            lines.append(f"| {p.label} | {clips.LABELS[clip]} | " +
                         " | ".join(_num(v, 3) for v in cells) +
                         f" | {_num(whole, 3)} |")
    return "\n".join(lines)


def _played(runs):
    """The runs that played to the end: the others' figures say nothing."""
    return [r for r in runs if r["verdict"] == "ok"]


def _yes_no(values):
    if not values:
        return "n/a"
    yes = sum(values)
    return "yes" if yes == len(values) else ("no" if not yes else
                                             f"{yes} of {len(values)}")


def _idle_medians(runs, state):
    return {k: median(r[state][k] for r in runs) for k in idle.FIGURES}


def describe_idle(programs, floor, chromium, results):
    lines = [
        "| Program | Page | Window | CPU, % of a core | ×floor | ×Chromium "
        "| Wake-ups per s | ×floor | ×Chromium | Frames drawn per s | Runs |",
        "|---|---|---|---:|---:|---:|---:|---:|---:|---:|---|",
    ]
    for page in idle.PAGES:
        for state in idle.STATES:
            c = _idle_medians(results.get((chromium, page), []), state)
            for p in programs:
                f = _idle_medians(results[(p.floor, page)], state)
                runs = results[(p.key, page)]
                m = _idle_medians(runs, state)
                lines.append(
                    f"| {p.label} | {page} | {state} "
                    f"| {_num(m['cpu_pct'], 2)} "
                    f"| {_ratios(m['cpu_pct'], f['cpu_pct'], c['cpu_pct'])} "
                    f"| {_num(m['wakeups'], 0)} "
                    f"| {_ratios(m['wakeups'], f['wakeups'], c['wakeups'])} "
                    f"| {_num(m['fps'], 1) if page == 'raf' else '–'} "
                    f"| {verdicts(runs, 'verdict')} |")
    return "\n".join(lines)


GROWTH_KEYS = ("pss", "unique", "pages", "windows")


def _growth_points(runs, part):
    """{checkpoint: {figure: median over the runs}}."""
    points = sorted({n for r in runs for n in r[part]})
    return {n: {k: median(r[part][n][k] for r in runs if n in r[part])
                for k in GROWTH_KEYS} for n in points}


def _base(runs):
    return {k: median(r["base"][k] for r in runs if r["base"])
            for k in GROWTH_KEYS}


def _times(runs, part, first):
    """Median time of the first (or last) ten rounds of `part`, s."""
    values = [t for r in runs
              for t in (r[part][:10] if first else r[part][-10:])]
    return median(values)


def describe_growth(programs, floor, results):
    lines = [
        "| Program | After | PSS of tree, MiB | ×floor | Unique pages of "
        "tree, MiB | ×floor | Page targets | Windows |",
        "|---|---|---:|---:|---:|---:|---:|---:|",
    ]
    fruns = results[floor]

    def row(label, what, m, fm):
        return (f"| {label} | {what} | {mib(m['pss'])} "
                f"| {ratio(m['pss'], fm.get('pss'))} | {mib(m['unique'])} "
                f"| {ratio(m['unique'], fm.get('unique'))} "
                f"| {count(m['pages'])} | {count(m['windows'])} |")
    for p in programs:
        runs = results[p.key]
        lines.append(row(p.label, "start (no popup)", _base(runs),
                         _base(fruns)))
        for part, what in (("popups", "popup round"),
                           ("navigations", "navigation")):
            fpoints = _growth_points(fruns, part)
            for n, m in _growth_points(runs, part).items():
                lines.append(row(p.label, f"{what} {n}", m,
                                 fpoints.get(n, {})))
    return "\n".join(lines)


def growth_summary(programs, floor, results):
    """One row a program: PSS growth from popup round 10 to the end of the
    popups and of the navigations, next to the floor's; round times."""
    lines = [
        "| Program | PSS at popup round 10, MiB | PSS growth to last popup "
        "round, MiB | to the end, MiB | beyond the floor's, % of its round-10 "
        "PSS | Unique pages growth to the end, MiB | beyond the floor's, % "
        "| Objects back to start | Popup round, first 10, ms | last 10, ms "
        "| Navigation, first 10, ms | last 10, ms | Runs |",
        "|---|---:|---:|---:|---:|---:|---:|---|---:|---:|---:|---:|---|",
    ]
    for p in programs:
        g = _growth_figures(results[p.key])
        u = _growth_figures(results[p.key], "unique")
        lines.append(
            f"| {p.label} | {mib(g['at10'])} | {mib(g['popups_grown'])} "
            f"| {mib(g['grown'])} "
            f"| {_num(_beyond(results, p.key, floor, 'pss'), 1)} "
            f"| {mib(u['grown'])} "
            f"| {_num(_beyond(results, p.key, floor, 'unique'), 1)} "
            f"| {g['back']} "
            f"| {_ms(_times(results[p.key], 'popup_times', True))} "
            f"| {_ms(_times(results[p.key], 'popup_times', False))} "
            f"| {_ms(_times(results[p.key], 'navigation_times', True))} "
            f"| {_ms(_times(results[p.key], 'navigation_times', False))} "
            f"| {verdicts(results[p.key], 'verdict')} |")
    return "\n".join(lines)


def _ms(seconds):
    return "n/a" if seconds is None else f"{seconds * 1000:.0f}"


def _beyond(results, key, floor, figure):
    """How much more the program grew than the floor from popup round 10
    to the end, in % of the floor's round-10 figure; None if unknown."""
    g = _growth_figures(results[key], figure)
    f = _growth_figures(results.get(floor, []), figure)
    if None in (g["grown"], f["grown"]) or not f["at10"]:
        return None
    return (g["grown"] - f["grown"]) / f["at10"] * 100


def _growth_figures(runs, figure="pss"):
    popups = _growth_points(runs, "popups")
    navs = _growth_points(runs, "navigations")
    base = _base(runs)
    at10 = (popups.get(10) or popups.get(min(popups)) if popups else
            {}).get(figure)
    last_popup = popups[max(popups)] if popups else {}
    last_nav = navs[max(navs)] if navs else last_popup
    g = {"at10": at10, "popups_grown": None, "grown": None, "back": "n/a"}
    if at10 is not None and last_popup.get(figure) is not None:
        g["popups_grown"] = last_popup[figure] - at10
    if at10 is not None and last_nav.get(figure) is not None:
        g["grown"] = last_nav[figure] - at10
    if last_popup and base["pages"] is not None:
        same = (last_popup["pages"] == base["pages"] and
                last_popup["windows"] == base["windows"])
        g["back"] = ("yes" if same else
                     f"no ({count(last_popup['pages'])} pages, "
                     f"{count(last_popup['windows'])} windows)")
    return g


def where_it_grows(programs, results):
    """PSS by kind of process at popup round 10 and at the end of the run
    (medians), for the programs' first run that got that far."""
    lines = ["| Program | Process kind | at popup round 10, MiB "
             "| at the end, MiB | change, MiB |",
             "|---|---|---:|---:|---:|"]
    for p in programs:
        run = next((r for r in results[p.key] if r["popups"]), None)
        if not run:
            continue
        first = run["popups"].get(10) or run["popups"][min(run["popups"])]
        parts = run["navigations"] or run["popups"]
        last = parts[max(parts)]
        for kind in sorted(set(first["kinds"]) | set(last["kinds"])):
            a, b = first["kinds"].get(kind), last["kinds"].get(kind)
            change = (b or 0) - (a or 0)
            lines.append(f"| {p.label} | {kind} | {mib(a)} | {mib(b)} "
                         f"| {change / 1024:+.1f} |")
    return "\n".join(lines)


# Report ------------------------------------------------------------------

CLIENT, FLOOR, CHROMIUM, GROWTH_FLOOR = ("native", "floor", "chromium",
                                         "floor-popups")


def report(programs, growers, playback_results, idle_results,
           growth_results, options):
    """The Markdown sections of the long-evening benchmarks that ran."""
    lines = []
    if playback_results:
        lines += [
            "## Playback",
            "",
            f"A {clips.SECONDS} s 1280x720 clip at 30 fps with stereo sound "
            "(made at bench time by Debian's ffmpeg from its test sources), "
            "served from 127.0.0.1 and played in the 800x600 window after a "
            "click, unmuted, to its end. *CPU per video second*: user and "
            "system CPU time of the process tree from the `playing` event to "
            "`ended`, divided by the clip's duration. *Dropped frames*: "
            "`getVideoPlaybackQuality()` at the end. *PSS*: of the tree "
            "half-way through. *Sound stream*: the private PulseAudio server "
            "(a null sink) had a stream from the tree half-way through. "
            f"Medians of {options.playback_runs} runs, taken in alternation.",
            "",
            describe_playback(programs, FLOOR, CHROMIUM, playback_results),
            "",
            "CPU per video second by kind of process (medians; Qt "
            "WebEngine's renderers are forked from its zygote and count as "
            "zygote; Chromium draws in its gpu-process, Qt WebEngine in its "
            "browser process):",
            "",
            playback_by_kind(programs, playback_results),
            "",
        ]
    if idle_results:
        lines += [
            "## Idle",
            "",
            "A page left alone: *static* is the one-window page (no script), "
            "*raf* a page that moves a box on every `requestAnimationFrame` "
            f"and writes the frame count into its title once a second. "
            f"{IDLE_TEXT.format(settle=options.idle_settle, seconds=options.idle_seconds)} "
            f"Medians of {options.idle_runs} runs, taken in alternation.",
            "",
            describe_idle(programs, FLOOR, CHROMIUM, idle_results),
            "",
        ]
    if growth_results:
        lines += [
            "## Growth over a long run",
            "",
            f"One process through {options.growth_rounds} popup rounds, "
            f"then {options.growth_navigations} same-origin navigations of "
            "its main window. A popup round: the main page calls "
            "`window.open` (through DevTools, as if clicked), the popup's "
            "window shows its title, and the window manager closes it "
            "(`WM_DELETE_WINDOW`) until it is gone. A navigation: the main "
            "window goes to another page of the same origin until its "
            "caption shows it. After each checkpoint round, 1 s later: PSS "
            "and unique pages of the tree (as in the one-window table; on a "
            "shared machine PSS moves with what other programs map, unique "
            "pages do not); *page targets*: DevTools `/json/list` entries of "
            "type page (live pages); *windows*: mapped top-level windows of "
            "the program on the display. The floor here is the floor with "
            "popups. Medians of "
            f"{options.growth_runs} run(s) per program, taken in "
            "alternation.",
            "",
            describe_growth(growers, GROWTH_FLOOR, growth_results),
            "",
            "From popup round 10 to the end; round times are medians of the "
            "first and the last ten rounds:",
            "",
            growth_summary(growers, GROWTH_FLOOR, growth_results),
            "",
            "Where the memory is, by kind of process (first run; Qt "
            "WebEngine's renderers are forked from its zygote and keep its "
            "command line, so they count as zygote):",
            "",
            where_it_grows(growers, growth_results),
            "",
        ]
    sentences = what_it_says(programs, growers, playback_results,
                             idle_results, growth_results)
    if sentences:
        lines += ["## What the long-evening figures say", "",
                  " ".join(sentences), ""]
    return lines


IDLE_TEXT = (
    "{settle:g} s after the page has loaded, with its window shown, "
    "{seconds:g} s of: CPU time of the process tree (as % of one core) and "
    "wake-ups, the voluntary context switches of all its threads "
    "(`/proc/<pid>/task/<tid>/status`), per second; then the window is "
    "minimised (`xdotool windowminimize`: iconified by the window manager), "
    "and {settle:g} s later the same is taken again. *Frames drawn per s*: "
    "from the raf page's own count.")


def _pct(value, reference):
    if value is None or not reference:
        return "n/a"
    return f"{(value / reference - 1) * 100:+.1f}%"


def what_it_says(programs, growers, playback_results, idle_results,
                 growth_results):
    client = next((p for p in programs if p.is_client), None)
    if client is None:
        return []
    out = []
    for clip in clips.CLIPS if playback_results else ():
        keys = ("cpu_per_s", "dropped")
        m = medians(_played(playback_results[(client.key, clip)]), keys)
        f = medians(_played(playback_results[(FLOOR, clip)]), keys)
        c = medians(_played(playback_results.get((CHROMIUM, clip), [])),
                    keys)
        sound = {p.key: _yes_no([r["sound"] for r in
                                 playback_results[(p.key, clip)]
                                 if r["sound"] is not None])
                 for p in programs}
        if m["cpu_per_s"] is None:
            runs = playback_results[(client.key, clip)]
            out.append(f"The client did not play the {clips.LABELS[clip]} "
                       f"clip to its end ({verdicts(runs, 'verdict')}).")
            continue
        text = (f"Playing the {clips.LABELS[clip]} clip the client uses "
                f"{_num(m['cpu_per_s'], 3)} s of CPU per video second, "
                f"{_pct(m['cpu_per_s'], f['cpu_per_s'])} against the floor")
        if c["cpu_per_s"]:
            text += f" and {_pct(m['cpu_per_s'], c['cpu_per_s'])} against Chromium"
        text += (f", and drops {count(m['dropped'])} frames to the floor's "
                 f"{count(f['dropped'])}")
        if c["dropped"] is not None:
            text += f" and Chromium's {count(c['dropped'])}"
        text += ("; a sound stream reached the sound server: " +
                 ", ".join(f"{p.short} {sound[p.key]}" for p in programs) +
                 ".")
        out.append(text)
    if idle_results:
        m = _idle_medians(idle_results[(client.key, "static")], "shown")
        f = _idle_medians(idle_results[(FLOOR, "static")], "shown")
        out.append(
            f"Idle with a static page shown the client takes "
            f"{_num(m['cpu_pct'], 2)}% of a core and {_num(m['wakeups'], 0)} "
            f"wake-ups per second, the floor {_num(f['cpu_pct'], 2)}% and "
            f"{_num(f['wakeups'], 0)}.")
        rates = []
        for p in programs:
            shown = _idle_medians(idle_results[(p.key, "raf")], "shown")
            hidden = _idle_medians(idle_results[(p.key, "raf")], "minimised")
            rates.append(f"{p.short} {_num(shown['fps'], 1)} shown and "
                         f"{_num(hidden['fps'], 1)} minimised")
        out.append("The animation page draws frames per second: " +
                   "; ".join(rates) + ".")
    if growth_results and client.key in growth_results:
        for figure, name in (("pss", "PSS"), ("unique", "unique pages")):
            g = _growth_figures(growth_results[client.key], figure)
            f = _growth_figures(growth_results.get(GROWTH_FLOOR, []), figure)
            if None in (g["grown"], f["grown"], f["at10"]):
                continue
            limit = f["grown"] + 0.05 * f["at10"]
            out.append(
                f"Over the long run the client's {name} grow "
                f"{g['grown'] / 1024:+.1f} MiB from popup round 10 to the "
                f"end, the floor's {f['grown'] / 1024:+.1f} MiB: "
                + ("within" if g["grown"] <= limit else "beyond") +
                f" the floor's growth plus 5% of its round-10 {name} "
                f"({limit / 1024:.1f} MiB).")
        g = _growth_figures(growth_results[client.key])
        out.append("Its live pages and windows after the last popup are "
                   f"back to the start: {g['back']}.")
    return out
