"""One run of one measured program: started through the harness in a fresh
home directory, watched from outside, ended by pid."""

import os
import select
import shutil
import tempfile
import time

from harness import process_tree
from harness.client import Client, free_port
from harness.devtools import DevTools

from pages import EXIT_TIMEOUT_S, PAGE_RGB, WINDOW_SIZE


class Program:
    """One measured program. `floor` is the key of the floor its figures
    are compared with: the one built on the same engine. A `wrapped`
    program is started through scripts/debian13.sh, whose shell and
    bubblewrap processes wait above it and are not counted."""

    def __init__(self, key, label, short, argv_for, library, is_client=False,
                 env_for=None, floor="floor", wrapped=False):
        self.key = key
        self.floor = floor
        self.wrapped = wrapped
        self.label = label
        self.short = short  # for sentences: "the client in its native window"
        # (url, scratch dir, DevTools port or None) -> argv
        self.argv_for = argv_for
        # DevTools port or None -> environment variables to add
        self.env_for = env_for or (lambda port: {})
        # A path fragment of the engine library the program maps; other
        # processes mapping it share pages with the program.
        self.library = library
        self.is_client = is_client


class Setup:
    """What every run of one session shares: the page server, the display
    and a watch on its windows, where program output goes, and the
    niceness of the measured programs."""

    def __init__(self, server, display, screen, log_dir, nice, sound=None):
        self.server = server
        self.display = display
        self.screen = screen
        self.log_dir = log_dir
        self.nice = nice
        self.sound = sound  # a harness SoundServer, or None

    def run(self, program, path, tag, devtools=False):
        """Starts `program` on the bench page at `path`."""
        return Run(program, self.server.origin + path, self.display,
                   self.log_dir, tag, self.nice, devtools,
                   self.sound.env if self.sound else None,
                   after=self.screen.drain)


class Run:
    """Starts one program on one page and owns its processes until finish().

    `nice` is the niceness of the run, equal for every program so that other
    work on the machine disturbs the figures less (0 leaves it alone). With
    `devtools` the program serves DevTools on a free loopback port, read
    through `self.devtools`. `env` adds environment variables. Used as a
    context manager it finishes on leaving, then calls `after`.
    """

    def __init__(self, program, url, display, log_dir, tag, nice=0,
                 devtools=False, env=None, after=None):
        self.program = program
        self._after = after
        self.scratch = tempfile.mkdtemp(prefix="rh-bench-run-")
        port = free_port() if devtools else None
        self.devtools = DevTools(port) if devtools else None
        argv = program.argv_for(url, self.scratch, port)
        self.client = Client(argv[0], argv[1:], display, self.scratch,
                             self.scratch,
                             os.path.join(log_dir, f"{tag}.log"),
                             env=dict(env or {}, **program.env_for(port)),
                             nice=nice)
        self.pid = self.client.pid
        self.proc = self.client.proc
        self.started = self.client.started
        self.pidfd = self.client.pidfd()

    def tree(self):
        pids = self.client.tree()
        if self.program.wrapped:
            pids = [pid for pid in pids
                    if process_tree.executable(pid) not in WRAPPERS]
        return pids

    def sample(self, result):
        """Memory and processes of the whole tree, into `result`."""
        pids = self.tree()
        result["pss"] = process_tree.pss_kib(pids)
        result["procs"] = len(pids)
        result["foreign"] = len(process_tree.mapping(self.program.library,
                                                     excluding=pids))
        result["unique"] = process_tree.unique_kib(pids)
        return pids

    def wait_exit(self, timeout):
        """Monotonic time at which the main process ended, or None."""
        ready, _, _ = select.select([self.pidfd], [], [], timeout)
        if not ready:
            return None
        ended = time.monotonic()
        self.proc.wait()
        return ended

    def close_timed(self, x11, wid, result, timeout=EXIT_TIMEOUT_S):
        """Closes `wid` as a window manager does and records in `result` the
        time from that request until the process ended ("close") and its
        exit code ("rc"); both stay None if it did not end in time."""
        x11.request_close(wid)
        asked = time.monotonic()
        ended = self.wait_exit(timeout)
        if ended is not None:
            result["close"] = ended - asked
            result["rc"] = self.proc.returncode

    def finish(self):
        """Ends whatever of the run is left (by pid) and cleans up."""
        self.client.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)
        if self._after:
            self._after()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.finish()


def check_window(screen, wid):
    """What a person would see of window `wid`: mapped at the bench size,
    with the page's own colour on screen. Returns a short verdict."""
    geometry = screen.shown(wid)
    if geometry is None:
        return "gone"
    x, y, w, h, viewable = geometry
    problems = []
    if not viewable:
        problems.append("not viewable")
    if (w, h) != WINDOW_SIZE:
        problems.append(f"{w}x{h}")
    if viewable:
        # Well inside the window, away from any text.
        colour = screen.x11.pixel(x + w - 20, y + h - 20)
        if max(abs(a - b) for a, b in zip(colour, PAGE_RGB)) > 12:
            problems.append("page not painted")
    return "ok" if not problems else ", ".join(problems)


QT_ENGINE_LIBRARY = "libQt6WebEngineCore.so"
# What scripts/debian13.sh runs above a program in the Debian 13 root.
WRAPPERS = ("/usr/bin/bash", "/usr/bin/bwrap")


def make_programs(client, floor, floor_popups=None, chromium=None,
                  other_engine=None):
    """The measured programs: ([one-window programs], [popup programs]).

    `other_engine`, when given, is a second engine's client and floor, each
    measured against the floor of its own engine: a dict of "runner" (the
    command that runs a program there, scripts/debian13.sh), "client",
    "floor", "name" (what the labels call that engine) and "this" (what
    they call this machine's).

    The floor draws on the path the client chooses on the machine at hand
    (in software where OpenGL is only a rasterizer on the processor); the
    same floor on Qt's default path is measured beside it, so that the
    cheaper of the two can be seen for every figure.

    Every one takes a DevTools port when given one. Chromium gets a fresh
    profile and may resolve no name but the loopback address.
    """
    def devtools(port):
        return [f"--remote-debugging-port={port}"] if port else []

    def client_argv(extra):
        return lambda url, scratch, port: [client, f"--url={url}", *extra,
                                           *devtools(port)]

    def floor_argv(path):
        return lambda url, scratch, port: [path, url]

    def floor_env(port):
        # A bare Qt WebEngine program takes its DevTools port from here.
        return ({"QTWEBENGINE_REMOTE_DEBUGGING": f"127.0.0.1:{port}"}
                if port else {})

    def floor_gl_env(port):
        # A backend named here is one the floor keeps: Qt's default path,
        # Qt Quick through OpenGL, emulated where there is no graphics
        # processor.
        return dict(floor_env(port), QSG_RHI_BACKEND="opengl")

    def chromium_argv(url, scratch, port):
        argv = [chromium, "--no-sandbox", "--no-first-run",
                "--disable-background-networking",
                "--disable-component-update", "--disable-sync",
                "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
                f"--user-data-dir={scratch}/chromium-profile",
                "--window-size=800,600"]
        if port:
            argv += devtools(port) + [
                f"--remote-allow-origins=http://127.0.0.1:{port}"]
        return argv + [f"--app={url}"]

    programs = [
        Program("native", "Reelhaven (native window)",
                "the client in its native window", client_argv([]),
                QT_ENGINE_LIBRARY, True),
        Program("views", "Reelhaven (views window)",
                "the client in its views window",
                client_argv(["--use-views"]), QT_ENGINE_LIBRARY, True),
        Program("floor", "Floor (bare QWebEngineView)", "the floor",
                floor_argv(floor), QT_ENGINE_LIBRARY, env_for=floor_env),
        Program("floor-gl", "Floor on Qt's default path (OpenGL)",
                "the floor on Qt's default path", floor_argv(floor),
                QT_ENGINE_LIBRARY, env_for=floor_gl_env),
    ]
    if other_engine:
        this, there = other_engine["this"], other_engine["name"]
        for p in programs:
            p.label += f", {this}"
        runner = other_engine["runner"]

        def wrapped(argv_for):
            return lambda url, scratch, port: [
                runner, *argv_for(url, scratch, port)]
        programs += [
            Program("native-13", f"Reelhaven (native window), {there}",
                    f"the client on {there}",
                    wrapped(lambda url, scratch, port: [
                        other_engine["client"], f"--url={url}",
                        *devtools(port)]),
                    QT_ENGINE_LIBRARY, True, floor="floor-13", wrapped=True),
            Program("floor-13", f"Floor (bare QWebEngineView), {there}",
                    f"the floor on {there}",
                    wrapped(floor_argv(other_engine["floor"])),
                    QT_ENGINE_LIBRARY, env_for=floor_env, floor="floor-13",
                    wrapped=True),
        ]
    if chromium:
        # Debian's /usr/bin/chromium is a script that execs the library's.
        programs.append(Program("chromium", "Chromium --app", "Chromium",
                                chromium_argv, "/usr/lib/chromium/chromium"))
    # Popups: this machine's engine only.
    modes = [p for p in programs if p.is_client and not p.wrapped]
    if floor_popups:
        modes.append(Program("floor-popups", "Floor with popups",
                             "the floor with popups", floor_argv(floor_popups),
                             QT_ENGINE_LIBRARY, env_for=floor_env))
    return programs, modes


def wait_caption(screen, run, match, timeout):
    """Waits for a mapped window whose caption satisfies `match`; returns
    (monotonic time, window id, caption). Raises Exited if the run ended
    first, TimeoutError after `timeout` seconds."""
    def found():
        return next(((wid, w["name"]) for wid, w in screen.windows.items()
                     if w["mapped"] and w["name"] and match(w["name"])), None)
    when, (wid, name) = screen.wait(found, timeout, run.pidfd)
    return when, wid, name


def caption(screen, wid):
    """The caption of `wid` as last reported (mapped or not); None if gone."""
    screen.drain()
    window = screen.windows.get(wid)
    return window["name"] if window else None


def process_kind(pid):
    """"browser" (no --type) or the value of the process's --type switch
    ("renderer", "gpu-process", ...)."""
    # Chromium rewrites its command line into one string: look for the
    # switch anywhere in it.
    line = b" ".join(process_tree.command_line(pid))
    at = line.find(b"--type=")
    return ("browser" if at < 0 else
            line[at + 7:].split(b" ", 1)[0].decode(errors="replace"))


def tree_pss_by_kind(pids):
    """PSS in KiB of `pids` by kind of process (see process_kind)."""
    kinds = {}
    for pid in pids:
        kind = process_kind(pid)
        kinds[kind] = kinds.get(kind, 0) + process_tree.pss_kib([pid])
    return kinds
