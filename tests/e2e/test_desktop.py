"""The client as a desktop application: one running client per profile
folder (a second start hands its command line over and ends)."""

import os
import pathlib
import shutil
import stat
import subprocess
import tempfile

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
from harness.session_bus import SessionBus
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native-openbox", marks=pytest.mark.openbox),
    pytest.param(("--use-views",), id="views-openbox",
                 marks=pytest.mark.openbox),
]


# 1. One running client per profile folder ------------------------------------

@pytest.mark.parametrize("mode", MODES)
def test_second_start_brings_the_main_window_back(mode, launch, x11, server,
                                                  tmp_path):
    cache = tmp_path / "profile"
    # The popup takes the focus from the main window as it opens.
    server.pages["/main"] = html("Main", script="""onload = () =>
        window.open('/popup', '_blank', 'width=320,height=240')""")
    server.pages["/popup"] = html("Popup")
    first = launch(f"--url={server.url('/main')}", f"--cache-path={cache}",
                   *mode)
    main_wid, popup_wid = browser_windows(x11, first, "Main", "Popup",
                                          timeout=40)
    wait_for(lambda: x11.active_window() == popup_wid, 20,
             "the popup to be the active window")

    second = launch(f"--cache-path={cache}", *mode)
    assert second.wait_exit(20) == 0
    assert second.log_text() == ""
    wait_for(lambda: x11.active_window() == main_wid, 20,
             f"the main window {main_wid:#x} to be the active one "
             f"(now {x11.active_window()})")
    assert x11.wait_captions(first.pid, ["Main", "Popup"])

    x11.request_close(popup_wid)
    x11.request_close(main_wid)
    expect_clean_exit(first)


@pytest.mark.parametrize("mode", MODES)
def test_second_start_with_url_opens_a_client_window(mode, launch, x11,
                                                     server, tmp_path):
    cache = tmp_path / "profile"
    server.pages["/a"] = html("First")
    server.pages["/b"] = html("Second")
    first = launch(f"--url={server.url('/a')}", f"--cache-path={cache}",
                   *mode)
    browser_windows(x11, first, "First", timeout=40)

    second = launch(f"--url={server.url('/b')}", f"--cache-path={cache}",
                    *mode)
    assert second.wait_exit(20) == 0
    windows = browser_windows(x11, first, "First", "Second")
    assert first.alive()

    # A window like any other: the last one to close ends the process.
    for wid in reversed(windows):
        x11.request_close(wid)
    expect_clean_exit(first)


# The other end closed without an answer, before or after reading.
REFUSED = {"b''", "BrokenPipeError", "ConnectionResetError"}


def _exchange(path, payload, user=None):
    """Connects to the socket at `path` (as `user`, when given), sends
    `payload` and returns what comes back before the other end closes, or
    the connection error's name."""
    script = (
        "import socket, sys\n"
        "s = socket.socket(socket.AF_UNIX)\n"
        "s.settimeout(10)\n"
        "try:\n"
        "    s.connect(sys.argv[1])\n"
        "except OSError as e:\n"
        "    print(type(e).__name__); sys.exit()\n"
        "answer = b''\n"
        "try:\n"
        "    s.sendall(sys.stdin.buffer.read()); s.shutdown(socket.SHUT_WR)\n"
        "    while chunk := s.recv(64): answer += chunk\n"
        "except OSError as e:\n"
        "    print(type(e).__name__); sys.exit()\n"
        "print(repr(answer))\n")
    command = ["/usr/bin/python3", "-c", script, str(path)]
    if user:
        command = ["runuser", "-u", user, "--"] + command
    result = subprocess.run(command, input=payload, capture_output=True,
                            timeout=30, check=True)
    return result.stdout.decode().strip()


@pytest.fixture
def reachable_folder():
    """A folder every user can reach, unlike the test's own temporary one."""
    folder = tempfile.mkdtemp(prefix="reelhaven-e2e-")
    os.chmod(folder, 0o755)
    yield pathlib.Path(folder)
    shutil.rmtree(folder, ignore_errors=True)


def test_relaunch_socket_is_the_users_alone(launch, x11, server,
                                            reachable_folder):
    cache = reachable_folder / "profile"
    server.pages["/a"] = html("First")
    server.pages["/b"] = html("Second")
    first = launch(f"--url={server.url('/a')}", f"--cache-path={cache}")
    [wid] = browser_windows(x11, first, "First", timeout=40)
    path = cache / "reelhaven.socket"
    assert stat.S_IMODE(os.stat(cache).st_mode) == 0o700
    assert stat.S_ISSOCK(os.stat(path).st_mode)
    assert stat.S_IMODE(os.stat(path).st_mode) == 0o600

    def message(url):
        return (b"reelhaven-relaunch-1\0/\0reelhaven\0--url=" +
                url.encode() + b"\0")

    # The folder keeps other users out.
    assert _exchange(path, message(server.url("/b")), user="nobody") == \
        "PermissionError"
    # Where the modes were loosened, the peer check still refuses them.
    os.chmod(cache, 0o755)
    os.chmod(path, 0o666)
    assert _exchange(path, message(server.url("/b")),
                     user="nobody") in REFUSED
    # Malformed or oversized messages from the user change nothing either.
    for bad in (b"", b"hello\0", message(server.url("/b"))[:-1],
                b"reelhaven-relaunch-1\0/\0",
                message(server.url("/b") + "?" + "x" * 70000)):
        assert _exchange(path, bad) in REFUSED, bad[:40]
    assert not server.requested("/b")
    assert x11.wait_captions(first.pid, ["First"]) == ["First"]

    # The channel still serves the user.
    assert _exchange(path, message(server.url("/b"))) == repr(b"OK\n")
    windows = browser_windows(x11, first, "First", "Second")
    for window in windows:
        x11.request_close(window)
    expect_clean_exit(first)
    assert not path.exists()


# 2. Notifications on the desktop ----------------------------------------------

# A 1x1 red PNG, as a page's notification icon.
RED_DOT = ("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ"
           "AAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")

ASK = """Notification.requestPermission().then(p => document.title = p)"""


def _allowed_client(launch, x11, server, bus, *args):
    """A client whose page was allowed to notify; returns (client, wid,
    page)."""
    server.pages["/n"] = html("Notifying", script=f"onload = () => {ASK}")
    client = launch(f"--url={server.url('/n')}", *args, devtools=True,
                    env=bus.env)
    [wid] = browser_windows(x11, client, "Notifying", timeout=40)
    box = x11.wait_window_named(
        client.pid, f"{server.origin} wants to show notifications")
    x11.key(box, "alt+a")
    x11.wait_caption(wid, "granted")
    page = client.devtools.wait_page_url(server.url("/n"))
    return client, wid, page


@pytest.mark.openbox
def test_notification_reaches_the_desktop_and_comes_back(
        launch, x11, server, notification_server):
    bus = notification_server
    client, wid, page = _allowed_client(launch, x11, server, bus)
    client.devtools.evaluate(page, f"""
        window.first = new Notification('Hello', {{
            body: 'World <b>&', tag: 'news', icon: '{RED_DOT}'}});
        first.onshow = () => document.title = 'shown';
        void 0""")
    first = bus.wait_notified(1)
    assert first["app_name"] == "Reelhaven"
    assert first["summary"] == "Hello"
    assert first["body"] == f"{server.origin}\nWorld &lt;b&gt;&amp;"
    assert first["replaces_id"] == 0
    assert "default" in first["actions"]
    width, height, stride, alpha, bits, channels, data = \
        first["hints"]["image-data"]
    assert (width, height, bits, channels) == (1, 1, 8, 4)
    assert bytes(data[:4]) == b"\xff\x00\x00\xff"
    x11.wait_caption(wid, "shown")

    # The same tag replaces it on the desktop.
    client.devtools.evaluate(page, """
        window.second = new Notification('Hello again', {tag: 'news'});
        second.onclick = () => document.title = 'clicked';
        void 0""")
    second = bus.wait_notified(2)
    assert second["replaces_id"] == first["id"]
    assert second["summary"] == "Hello again"

    # A click raises the window that sent it and reaches the page, even
    # with another window in front.
    server.pages["/other"] = html("Other")
    client.devtools.evaluate(
        page, "window.open('/other', '_blank', 'width=300,height=200'), 0")
    popup = x11.wait_window_named(client.pid, "Other")
    wait_for(lambda: x11.active_window() not in (None, wid), 20,
             "the popup to take the focus")
    bus.click(second["id"])
    x11.wait_caption(wid, "clicked")
    wait_for(lambda: x11.active_window() == wid, 20,
             "the notifying window to be the active one")

    # The page's close() takes it off the desktop.
    client.devtools.evaluate(page, "window.third = new Notification('Gone'), 0")
    third = bus.wait_notified(3)
    client.devtools.evaluate(page, "third.close()")
    wait_for(lambda: third["id"] in bus.closed_by_client, 20,
             "CloseNotification for the closed one")

    # Closing the window takes its notifications with it.
    client.devtools.evaluate(page, "window.fourth = new Notification('Left'), 0")
    fourth = bus.wait_notified(4)
    x11.request_close(wid)
    wait_for(lambda: fourth["id"] in bus.closed_by_client, 20,
             "CloseNotification for the window's notification")
    assert not bus.shown, bus.shown
    x11.request_close(popup)
    expect_clean_exit(client)


@pytest.mark.parametrize("with_bus", [
    pytest.param(True, id="bus-without-service"),
    pytest.param(False, id="no-bus"),
])
def test_without_notification_service_the_page_is_denied(
        with_bus, launch, x11, server, tmp_path):
    bus = SessionBus(str(tmp_path)) if with_bus else None
    env = (bus.env if bus else
           {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={tmp_path}/no-bus"})
    try:
        server.pages["/n"] = html("Notifying", script=f"onload = () => {ASK}")
        client = launch(f"--url={server.url('/n')}", env=env)
        # Settled at once: no box, nothing to answer.
        [wid] = browser_windows(x11, client, "denied", timeout=40)
        assert x11.names(client.pid) == {wid: "denied"}, "asked anyway"
        x11.request_close(wid)
        expect_clean_exit(client)
    finally:
        if bus:
            bus.stop()
