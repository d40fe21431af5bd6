"""Closing windows at awkward moments, seen from outside: a renderer that
dies under its windows, pages that hang, closes that come twice or before
the page has arrived, and a page that asks before it goes (beforeunload),
whose box decides the close in both window modes and is put up once
however often the close comes. Each ends with the process gone cleanly
once the last window is closed."""

import os
import signal
import time

import pytest

from harness.checks import (answers, assert_still_running, browser_windows,
                            click_when_drawn, close_one_by_one,
                            expect_clean_exit, html)
from harness import process_tree
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")


def click_for_caption(client, x11, wid, url, caption):
    """Clicks into the page at `url` once it draws; its click handler sets
    `caption`."""
    click_when_drawn(client, x11, wid, url, 100, 100,
                     lambda: x11.name(wid) == caption,
                     f"the caption {caption!r}")


def renderers(client):
    """Pids of the renderer processes: Chromium forks them from its zygotes,
    which are the client's own children."""
    zygotes = {pid for pid in client.descendants()
               if process_tree.parent(pid) == client.pid}
    return [pid for pid in client.descendants()
            if process_tree.parent(pid) in zygotes]


def gone(pid):
    return process_tree.executable(pid) is None


# Killed renderer ------------------------------------------------------------

@pytest.mark.parametrize("signal_number", [signal.SIGKILL, signal.SIGSEGV],
                         ids=["SIGKILL", "SIGSEGV"])
@pytest.mark.parametrize("captions", [("Main",), ("Main", "Popup")],
                         ids=["one-window", "with-popup"])
def test_killed_renderer_leaves_every_window(captions, signal_number, launch,
                                             x11, server):
    opens_popup = ("onload = () => window.open('/popup.html', '_blank', "
                   "'width=300,height=200')")
    server.pages["/main.html"] = html(
        "Main", script=opens_popup if "Popup" in captions else "")
    server.pages["/popup.html"] = html("Popup")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    windows = dict(zip(browser_windows(x11, client, *captions), captions))
    wait_for(lambda: len(client.devtools.pages()) == len(captions), 20,
             "a DevTools page per window")

    victims = wait_for(lambda: renderers(client), 20, "a renderer process")
    for pid in victims:
        os.kill(pid, signal_number)
    wait_for(lambda: all(gone(pid) for pid in victims), 10,
             "the renderers to die")
    # The browser has taken note once every window says that its page
    # stopped (the engine's page for it: test_error_page.py).
    stopped = {wid: "Page stopped" for wid in windows}
    assert x11.wait_captions(client.pid, stopped.values())
    assert client.alive(), "reelhaven ended with its renderer"
    assert sorted(x11.windows(client.pid)) == sorted(windows)
    close_one_by_one(x11, client, stopped)


# Hung pages -----------------------------------------------------------------

@pytest.mark.parametrize("script,click", [
    # Hangs once the test lets it (the answer to /go), before the close.
    pytest.param("fetch('/go').then(() => { for (;;) {} })", False,
                 id="busy-page"),
    # Hangs when asked whether it may close.
    pytest.param("onbeforeunload = () => { for (;;) {} }", False,
                 id="busy-beforeunload"),
    # After a click the page may ask before it goes; a hung one never asks.
    pytest.param("onbeforeunload = () => { for (;;) {} }", True,
                 id="busy-beforeunload-after-click"),
])
def test_hung_page_still_closes(script, click, launch, x11, server):
    go = server.hold("/go")
    server.pages["/go"] = (200, {}, "")
    server.pages["/hang.html"] = html(
        "Hang", '<button style="width:100%;height:400px" '
                "onclick=\"document.title='Clicked'\">b</button>", script)
    client = launch(f"--url={server.url('/hang.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Hang")
    page = client.devtools.wait_page_url(server.url("/hang.html"))
    if click:
        click_for_caption(client, x11, wid, server.url("/hang.html"),
                          "Clicked")
    go.set()
    if "/go" in script:
        wait_for(lambda: not answers(client, page, 0.5), 10,
                 "the page to stop answering")

    started = time.monotonic()
    x11.request_close(wid)
    # Waited for well past the bound, so that a slow close is measured and
    # reported as such.
    code = client.wait_exit(30)
    took = time.monotonic() - started
    assert code == 0, f"reelhaven exited with {code}"
    assert took < 10, f"the close took {took:.1f}s"
    client.wait_no_leftovers()


# Closes that come twice or early --------------------------------------------

@pytest.mark.parametrize("held,closes", [
    pytest.param(False, 2, id="twice"),
    pytest.param(True, 1, id="while-held"),
    pytest.param(True, 2, id="twice-while-held"),
])
def test_close_twice_or_during_load_exits_cleanly(held, closes, launch, x11,
                                                  server):
    server.pages["/page.html"] = html("Page")
    release = server.hold("/page.html") if held else None
    client = launch(f"--url={server.url('/page.html')}")
    if held:
        wait_for(lambda: server.requested("/page.html"), 20,
                 "the held request")
    caption = "Reelhaven" if held else "Page"
    [wid] = browser_windows(x11, client, caption)

    for _ in range(closes):
        x11.request_close(wid)
    # Everything the window shows until it goes: the aborted load must not
    # bring an error page (untitled, so an empty caption) or anything else.
    seen = set()
    deadline = time.monotonic() + 20
    while client.alive() and time.monotonic() < deadline:
        seen.update(x11.names(client.pid).values())
        time.sleep(0.01)
    assert seen <= {caption}
    expect_clean_exit(client)
    if held:
        release.set()
        assert server.paths().count("/page.html") == 1


def test_close_twice_with_beforeunload_asks_once(launch, x11, server):
    server.pages["/page.html"] = html(
        "Page", '<button style="width:100%;height:400px" '
                "onclick=\"document.title='Edited'\">b</button>",
        "onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }")
    client = launch(f"--url={server.url('/page.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Page")
    # The page may ask only after a gesture.
    click_for_caption(client, x11, wid, server.url("/page.html"), "Edited")

    x11.request_close(wid)
    x11.request_close(wid)
    box = wait_for(lambda: [w for w, c in x11.names(client.pid).items()
                            if c == "Leave site?"], 20,
                   "the page's question")
    assert len(box) == 1, "asked twice"
    x11.key(box[0], "Return")
    expect_clean_exit(client)


BEFOREUNLOAD_PAGE = html(
    "Guarded",
    '<button id=b style="width:100%;height:300px" '
    "onclick=\"document.title = 'Clicked'\">click</button>",
    """addEventListener('beforeunload', e => {
         e.preventDefault();
         e.returnValue = '';
       });""")


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_beforeunload_confirm_box_decides_close(switches, launch, x11,
                                                server):
    # Chromium shows the box only for a page the user has interacted with,
    # hence the real click first.
    url = server.url("/guarded.html")
    server.pages["/guarded.html"] = BEFOREUNLOAD_PAGE
    client = launch(*switches, f"--url={url}", devtools=True)
    wid = x11.wait_window_named(client.pid, "Guarded")
    click_when_drawn(client, x11, wid, url, 200, 100,
                     lambda: x11.name(wid) == "Clicked",
                     "the page to see the click")
    box_name = "Leave site?"

    # Declined: the box goes, the window and the process stay.
    x11.request_close(wid)
    box = x11.wait_window_named(client.pid, box_name)
    assert x11.transient_for(box) == wid
    x11.key(box, "Escape")
    x11.wait_gone(box)
    assert x11.windows(client.pid) == [wid]
    page = client.devtools.wait_page_url(url)
    assert_still_running(client, x11, wid, page, "Still here")

    # Asked again (no new click needed), and accepted: the window closes and
    # the process ends.
    x11.request_close(wid)
    box = x11.wait_window_named(client.pid, box_name)
    assert x11.transient_for(box) == wid
    x11.key(box, "Return")
    x11.wait_gone(wid)
    expect_clean_exit(client)
