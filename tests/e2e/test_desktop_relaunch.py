"""One running client per profile folder, seen from outside: a second start
on the same --cache-path hands its command line over to the running client
and ends, which brings its main window back or opens the page asked for in
a window of its own; the channel between them is the user's alone, and a
client that was killed leaves nothing that stands in the way of the next."""

import os
import pathlib
import shutil
import stat
import subprocess
import tempfile

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native-openbox", marks=pytest.mark.openbox),
    pytest.param(("--use-views",), id="views-openbox",
                 marks=pytest.mark.openbox),
]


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
    assert second.log_text() == ""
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


def test_killed_clients_lock_and_socket_give_way(launch, x11, server,
                                                 tmp_path):
    cache = tmp_path / "profile"
    server.pages["/a"] = html("First")
    server.pages["/c"] = html("Third")
    first = launch(f"--url={server.url('/a')}", f"--cache-path={cache}")
    browser_windows(x11, first, "First", timeout=40)

    # The lock dies with its process, however it ends; the socket it leaves
    # behind is replaced, not trusted.
    first.kill()
    assert (cache / "reelhaven.socket").exists()
    third = launch(f"--url={server.url('/c')}", f"--cache-path={cache}")
    [wid] = browser_windows(x11, third, "Third", timeout=40)
    x11.request_close(wid)
    expect_clean_exit(third)
