"""Fixtures of the end-to-end tests: each test gets its own X display, HTTP
fixture server, home folder and client processes, all torn down after it.

The executable is $REELHAVEN_BINARY, else build/reelhaven of this checkout.
The host of the built-in start page is $REELHAVEN_SERVICE_HOST, else the
REELHAVEN_SERVICE_HOST entry of the CMakeCache.txt beside the executable.
Run with Debian's /usr/bin/python3 (python3-xlib, python3-websocket).
"""

import os
import pathlib
import pwd
import re
import shutil
import signal
import subprocess
import tempfile

import pytest

from harness.client import Client
from harness.fixture_server import FixtureServer
from harness.session_bus import SessionBus
from harness.x11 import X11
from harness.xserver import XServer

REPO = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
DEFAULT_SERVICE_HOST = "www.reelhaven.tv"
# A hung test is stopped with a failure after this long; none should get
# anywhere near it.
TEST_DEADLINE_S = 90
# The unprivileged account that clients run as where Chromium's sandbox must
# run (made by scripts/ensure-test-user.sh).
TEST_USER = os.environ.get("REELHAVEN_E2E_USER", "reelhaven-e2e")


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "openbox: run the test's display with openbox managing it")
    config.addinivalue_line(
        "markers", "as_user: run the test's clients as the unprivileged test "
        "user, as with REELHAVEN_E2E_AS_USER=1 for every test")


@pytest.hookimpl(hookwrapper=True)
def pytest_runtest_makereport(item, call):
    outcome = yield
    report = outcome.get_result()
    if report.failed:
        for client in getattr(item, "reelhaven_clients", []):
            report.sections.append(
                (f"reelhaven log (pid {client.pid}, args "
                 f"{_short(client.args)})", client.log_text()))


def _short(args):
    text = repr(args)
    return text if len(text) < 300 else text[:300] + "...]"


@pytest.fixture(autouse=True)
def deadline():
    def expire(signum, frame):
        raise TimeoutError(f"test still running after {TEST_DEADLINE_S}s")
    previous = signal.signal(signal.SIGALRM, expire)
    signal.alarm(TEST_DEADLINE_S)
    yield
    signal.alarm(0)
    signal.signal(signal.SIGALRM, previous)


@pytest.fixture(scope="session")
def binary():
    path = os.environ.get("REELHAVEN_BINARY") or os.path.join(
        REPO, "build", "reelhaven")
    if not os.access(path, os.X_OK):
        pytest.fail(f"no reelhaven executable at {path}: build it or set "
                    "REELHAVEN_BINARY", pytrace=False)
    return os.path.realpath(path)


@pytest.fixture(scope="session")
def service_host(binary):
    host = os.environ.get("REELHAVEN_SERVICE_HOST")
    if host:
        return host
    cache = os.path.join(os.path.dirname(binary), "CMakeCache.txt")
    try:
        with open(cache, encoding="utf-8") as f:
            for line in f:
                match = re.match(r"REELHAVEN_SERVICE_HOST:\w+=(.*)$", line)
                if match:
                    return match.group(1).strip()
    except OSError:
        pass
    return DEFAULT_SERVICE_HOST


@pytest.fixture
def xserver(request, tmp_path):
    """A fresh Xvfb; with openbox when the test is marked `openbox`."""
    logs = tmp_path / "x"
    logs.mkdir()
    wm = request.node.get_closest_marker("openbox") is not None
    server = XServer(str(logs), window_manager=wm)
    yield server
    server.stop()


@pytest.fixture
def x11(xserver):
    connection = X11(xserver.name)
    yield connection
    connection.close()


@pytest.fixture
def server():
    fixture = FixtureServer()
    yield fixture
    fixture.stop()


@pytest.fixture
def notification_server(tmp_path):
    """A notification server on a private session bus; its `env` points a
    client at that bus."""
    from harness.notifications import NotificationServer
    from harness.session_bus import SessionBus
    bus = SessionBus(str(tmp_path))
    server = NotificationServer(bus.address)
    yield server
    server.stop()
    bus.stop()


@pytest.fixture
def run_as(request, tmp_path_factory):
    """The (uid, gid) the test's clients run as: the unprivileged test user
    for tests marked `as_user` (or every test, with REELHAVEN_E2E_AS_USER=1)
    when the tests run as root; None runs them as this process's user."""
    wanted = (os.environ.get("REELHAVEN_E2E_AS_USER") == "1" or
              request.node.get_closest_marker("as_user") is not None)
    if not wanted or os.getuid() != 0:
        return None
    try:
        entry = pwd.getpwnam(TEST_USER)
    except KeyError:
        subprocess.run([os.path.join(REPO, "scripts", "ensure-test-user.sh")],
                       check=True)
        entry = pwd.getpwnam(TEST_USER)
    if request.config.option.basetemp:
        # A folder given for this run alone: others may pass through it.
        os.chmod(tmp_path_factory.getbasetemp(), 0o755)
    return entry.pw_uid, entry.pw_gid


@pytest.fixture
def client_root(run_as, tmp_path):
    """Where the client's $HOME and working folder go: the test's folder, or,
    for a client run as the test user where that user cannot reach it
    (pytest's own folders are root's alone), a folder of that user's."""
    if run_as is None or _reachable_by_others(tmp_path):
        yield tmp_path
        return
    path = tempfile.mkdtemp(prefix="reelhaven-e2e-")
    os.chown(path, *run_as)
    yield pathlib.Path(path)
    shutil.rmtree(path, ignore_errors=True)


def _hand_over(path, user):
    """Gives `path` and everything in it to `user`."""
    os.chown(path, *user)
    for folder, dirs, files in os.walk(path):
        for name in dirs + files:
            os.chown(os.path.join(folder, name), *user, follow_symlinks=False)


def _reachable_by_others(path):
    return all(os.stat(folder).st_mode & 0o001
               for folder in pathlib.Path(path).parents)


@pytest.fixture
def home(client_root):
    """The client's $HOME, with the default download folder in it."""
    path = client_root / "home"
    (path / "Downloads").mkdir(parents=True)
    return path


@pytest.fixture
def launch(request, binary, xserver, home, tmp_path, client_root, run_as):
    """launch(*args, devtools=False, env=None) starts reelhaven on the test's
    display; `env` adds or replaces environment variables.

    The working directory is an empty folder of its own, apart from $HOME.
    Every client is killed (with its whole run) when the test ends, and its
    log is attached to the report of a failing test. Run as the test user,
    the client owns its $HOME and working folder, and the test's folder too
    where that user can reach it (pytest run with --basetemp in a folder
    open to others), so that files a test names there can be written.
    """
    yield from _launcher(request, binary, xserver.name, {}, home, tmp_path,
                         client_root, run_as)


@pytest.fixture
def sway(tmp_path):
    """A fresh headless sway, a Wayland desktop without XWayland."""
    from harness.sway import Sway
    logs = tmp_path / "sway"
    logs.mkdir()
    desktop = Sway(str(logs))
    yield desktop
    desktop.stop()


@pytest.fixture
def wayland_launch(request, binary, sway, home, tmp_path, client_root):
    """launch, in a Wayland session on the test's sway with no X display
    at all (XDG_SESSION_TYPE=wayland, DISPLAY empty). The clients run as
    this process's user: sway's socket is that user's alone."""
    yield from _launcher(request, binary, "",
                         dict(sway.env(), XDG_SESSION_TYPE="wayland"), home,
                         tmp_path, client_root, None)


def _launcher(request, binary, display, session_env, home, tmp_path,
              client_root, run_as):
    clients = []
    request.node.reelhaven_clients = clients
    cwd = client_root / "cwd"
    cwd.mkdir()
    buses = []

    def start(*args, devtools=False, env=None):
        if run_as is not None:
            _hand_over(client_root, run_as)
            if _reachable_by_others(tmp_path):
                _hand_over(tmp_path, run_as)
        if not buses and "DBUS_SESSION_BUS_ADDRESS" not in (env or {}):
            buses.append(SessionBus(str(home), user=run_as))
        client = Client(binary, args, display, str(home), str(cwd),
                        str(tmp_path / f"client-{len(clients)}.log"),
                        devtools=devtools, env=dict(session_env, **(env or {})),
                        user=run_as, bus=buses[0] if buses else None)
        clients.append(client)
        return client

    yield start
    for client in clients:
        client.kill()
    for bus in buses:
        bus.stop()
