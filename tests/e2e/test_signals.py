"""Ends other than a window close, seen from outside: the session's
signals (SIGTERM, SIGHUP, the terminal's SIGINT) end the client in order
with what the pages stored kept on disk, within a bound and with no helper
left; a second signal ends it at once. Losing the display ends it with 1,
after storing too, and without a crash. (Signals to a renderer:
test_closing.py.)"""

import os
import resource
import signal
import time

import pytest

from harness.checks import (browser_windows, click_when_drawn, expect_clean_exit,
                            html)
from harness.client import Client
from harness.waiting import wait_for
from harness.xserver import XServer

# Seconds the client may take to end after a signal; its own watchdog ends
# it a little before this.
END_BOUND_S = 10

WRITE_SCRIPT = """
document.cookie = 'script=c1; Max-Age=86400; Path=/';
localStorage.setItem('kept', 'ls1');
document.cookie + ' ' + localStorage.getItem('kept')
"""

READ_SCRIPT = """
document.cookie.split('; ').sort().join('; ') + ' ls=' +
    localStorage.getItem('kept')
"""


def storing_client(launch, server, cache):
    """A client on `cache` whose page has just stored a server cookie, a
    script cookie and a localStorage item; returns it and its page."""
    server.pages["/store"] = (
        200, {"Set-Cookie": "server=s1; Max-Age=86400; Path=/"},
        "<!doctype html><title>Storing</title>")
    client = launch(f"--url={server.url('/store')}", f"--cache-path={cache}",
                    devtools=True)
    page = client.devtools.wait_page(
        lambda page: page.get("title") == "Storing", timeout=40)
    assert client.devtools.evaluate(page, WRITE_SCRIPT) == (
        "server=s1; script=c1 ls1")
    return client


def ended_within_bound(client, expected_code):
    started = time.monotonic()
    code = client.wait_exit(END_BOUND_S)
    elapsed = time.monotonic() - started
    assert code == expected_code, f"reelhaven exited with {code}"
    client.wait_no_leftovers()
    return elapsed


def read_back(client, server):
    """What the next start on the same profile finds."""
    page = client.devtools.wait_page(
        lambda page: page.get("title") == "Reading", timeout=40)
    assert client.devtools.evaluate(page, READ_SCRIPT) == (
        "script=c1; server=s1 ls=ls1")
    request = server.requested("/read")
    assert "server=s1" in request.headers.get("Cookie", "")


@pytest.mark.parametrize("signal_number,expected_code", [
    pytest.param(signal.SIGTERM, 0, id="SIGTERM"),
    pytest.param(signal.SIGHUP, 0, id="SIGHUP"),
    pytest.param(signal.SIGINT, 130, id="SIGINT"),
])
def test_signal_ends_in_order_and_keeps_what_pages_stored(
        signal_number, expected_code, launch, x11, server, tmp_path):
    cache = tmp_path / "profile"
    first = storing_client(launch, server, cache)

    # Just after the writes: Chromium's own timers have not stored them.
    os.kill(first.pid, signal_number)
    ended_within_bound(first, expected_code)
    assert "ending now" not in first.log_text()

    server.pages["/read"] = html("Reading")
    second = launch(f"--url={server.url('/read')}", f"--cache-path={cache}",
                    devtools=True)
    [wid] = browser_windows(x11, second, "Reading", timeout=40)
    read_back(second, server)
    x11.request_close(wid)
    expect_clean_exit(second)


def test_second_signal_ends_at_once(launch, server, tmp_path):
    first = storing_client(launch, server, tmp_path / "profile")
    # Both arrive together, on whichever threads: one starts the orderly
    # end, the other ends the process at once.
    os.kill(first.pid, signal.SIGSTOP)
    os.kill(first.pid, signal.SIGTERM)
    os.kill(first.pid, signal.SIGHUP)
    os.kill(first.pid, signal.SIGCONT)
    ended_within_bound(first, 0)
    wait_for(lambda: "a second signal; ending now" in first.log_text(), 5,
             "the client to say it ended at once")


@pytest.fixture
def core_files_allowed():
    """Processes started meanwhile may write core files (into their working
    folder), so that a crash would leave one."""
    previous = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (previous[1], previous[1]))
    yield
    resource.setrlimit(resource.RLIMIT_CORE, previous)


# Xlib's own handler exits from whichever thread notices; measured before
# the engine handled it: SIGSEGV and a core file.
def test_display_loss_ends_with_one_after_storing(
        core_files_allowed, binary, launch, xserver, server, home, tmp_path):
    cache = tmp_path / "profile"
    first = storing_client(launch, server, cache)
    xserver.stop()
    ended_within_bound(first, 1)
    assert "could not store" not in first.log_text()
    assert os.listdir(tmp_path / "cwd") == []

    # The next start, on a display of its own.
    (tmp_path / "x2").mkdir()
    display = XServer(str(tmp_path / "x2"))
    server.pages["/read"] = html("Reading")
    second = Client(binary, [f"--url={server.url('/read')}",
                             f"--cache-path={cache}"],
                    display.name, str(home), str(tmp_path / "cwd"),
                    str(tmp_path / "second.log"), devtools=True)
    try:
        read_back(second, server)
    finally:
        second.kill()
        display.stop()


def test_signal_with_box_up_asks_nothing(launch, x11, server):
    # After a click the page would ask before it goes, and it has a box up:
    # neither holds the end.
    server.pages["/asking"] = html(
        "Asking",
        '<button style="width:100%;height:400px" onclick="document.title='
        "'Clicked'; setTimeout(() => alert('Still here?'), 100)\">b</button>",
        "onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }")
    client = launch(f"--url={server.url('/asking')}", devtools=True)
    [wid] = browser_windows(x11, client, "Asking")
    click_when_drawn(client, x11, wid, server.url("/asking"), 200, 100,
                     lambda: x11.name(wid) == "Clicked",
                     "the page to see the click")
    x11.wait_window_named(client.pid, f"{server.origin} says")
    os.kill(client.pid, signal.SIGTERM)
    ended_within_bound(client, 0)
    assert "ending now" not in client.log_text()
