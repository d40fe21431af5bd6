"""A page's alert(), confirm() and prompt(): boxes captioned with the page's
origin, answered through the X display, that never keep a window from
closing and never block the other windows."""

import json
import os
import signal

import pytest

from harness.checks import (assert_still_running, browser_windows,
                            click_when_drawn, expect_clean_exit, html)
from harness import process_tree

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views",
                     marks=pytest.mark.openbox)

CALLS = {
    "alert": "alert('Hello from the page')",
    "confirm": "confirm('Sure?')",
    "prompt": "prompt('Your name?', 'someone')",
}

CLICK_TARGET = ('<button style="width:100%;height:400px" '
                "onclick=\"document.title='Clicked'\">b</button>")


def says(server):
    return f"{server.origin} says"


def wait_box(x11, client, caption, owner):
    """The page's box: a dialog of the window `owner`."""
    box = x11.wait_window_named(client.pid, caption)
    assert x11.transient_for(box) == owner
    return box


def popup_opener(title="Main", features="width=420,height=300"):
    return html(title, script="onload = () => window.open("
                              f"'/popup.html', '_blank', '{features}')")


@pytest.mark.parametrize("kind", sorted(CALLS))
@pytest.mark.parametrize("where", ["main", "popup"])
@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_window_manager_close_during_box_closes_window(kind, where, switches,
                                                       launch, x11, server):
    server.pages["/box.html"] = html(
        "Asking", script=f"setTimeout(() => {{ {CALLS[kind]}; }}, 100)")
    server.pages["/popup.html"] = server.pages["/box.html"]
    server.pages["/main.html"] = popup_opener()
    start = "/box.html" if where == "main" else "/main.html"
    client = launch(*switches, f"--url={server.url(start)}", devtools=True)
    if where == "main":
        [wid] = browser_windows(x11, client, "Asking")
    else:
        main, wid = browser_windows(x11, client, "Main", "Asking")
    box = wait_box(x11, client, says(server), wid)

    x11.request_close(wid)
    x11.wait_gone(wid)
    x11.wait_gone(box)
    if where == "popup":
        # The other window was never held up and still works.
        page = client.devtools.wait_page_url(server.url("/main.html"))
        assert_still_running(client, x11, main, page, "Main still here")
        x11.request_close(main)
    expect_clean_exit(client)


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
@pytest.mark.parametrize("loop", [
    pytest.param("for (;;) alert('again');", id="tight-loop"),
    pytest.param("(function again() { alert('again'); setTimeout(again); })();",
                 id="timer-loop"),
])
def test_alert_loop_closes_on_first_close(loop, switches, launch, x11, server):
    server.pages["/loop.html"] = html(
        "Looping", script=f"setTimeout(() => {{ {loop} }}, 100)")
    client = launch(*switches, f"--url={server.url('/loop.html')}")
    [wid] = browser_windows(x11, client, "Looping")
    wait_box(x11, client, says(server), wid)
    x11.request_close(wid)
    expect_clean_exit(client, timeout=15)


def test_box_answers_reach_the_page(launch, x11, server):
    # Each answer given through the keyboard goes back to the page.
    script = """
      const results = [];
      const report = () => document.title = 'Results ' + JSON.stringify(results);
      setTimeout(() => {
        alert('First');
        results.push(confirm('Accept?'));
        results.push(confirm('Decline?'));
        results.push(prompt('Typed?', 'default'));
        results.push(prompt('Cancelled?', 'default'));
        report();
      }, 100);"""
    server.pages["/answers.html"] = html("Answers", script=script)
    client = launch(f"--url={server.url('/answers.html')}")
    [wid] = browser_windows(x11, client, "Answers")
    caption = says(server)
    for keys in (["Return"], ["Return"], ["Escape"],
                 ["ctrl+a", "t", "y", "p", "e", "d", "Return"], ["Escape"]):
        box = wait_box(x11, client, caption, wid)
        x11.key(box, *keys)
        x11.wait_gone(box)
    expected = "Results " + json.dumps([True, False, "typed", None],
                                       separators=(",", ":"))
    x11.wait_caption(wid, expected)
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_close_during_box_still_asks_beforeunload(switches, launch, x11,
                                                  server):
    server.pages["/guarded.html"] = html(
        "Guarded", CLICK_TARGET.replace(
            "document.title='Clicked'",
            "document.title='Clicked'; setTimeout(() => alert('Note'), 100)"),
        "onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }")
    client = launch(*switches, f"--url={server.url('/guarded.html')}",
                    devtools=True)
    [wid] = browser_windows(x11, client, "Guarded")
    click_when_drawn(client, x11, wid, server.url("/guarded.html"), 200, 100,
                     lambda: x11.name(wid) == "Clicked",
                     "the page to see the click")
    box = wait_box(x11, client, says(server), wid)

    # The alert goes as cancelled; the page's own question follows, and
    # staying keeps the window.
    x11.request_close(wid)
    x11.wait_gone(box)
    leave = wait_box(x11, client, "Leave site?", wid)
    x11.key(leave, "Escape")
    x11.wait_gone(leave)
    assert client.alive()
    assert x11.windows(client.pid) == [wid]

    x11.request_close(wid)
    leave = wait_box(x11, client, "Leave site?", wid)
    x11.key(leave, "Return")
    expect_clean_exit(client)


def test_close_of_other_window_during_box_is_kept(launch, x11, server):
    # The popup's box is not modal: the main window still takes the window
    # manager's close. Qt 6.4 asks the box from inside Chromium's own work,
    # which then waits for the answer, so the main window goes once the
    # box is answered; the close is never lost.
    server.pages["/main.html"] = popup_opener(
        features="noopener,width=420,height=300")
    server.pages["/popup.html"] = html(
        "Popup", script="setTimeout(() => { alert('From the popup');"
                        " document.title = 'Popup answered'; }, 100)")
    client = launch(f"--url={server.url('/main.html')}")
    main, popup = browser_windows(x11, client, "Main", "Popup")
    popup_box = wait_box(x11, client, says(server), popup)

    x11.request_close(main)
    x11.key(popup_box, "Return")
    x11.wait_gone(main)
    x11.wait_caption(popup, "Popup answered")
    assert client.alive()
    x11.request_close(popup)
    expect_clean_exit(client)


GUARDED = "onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }"


@pytest.mark.parametrize("kind,switches", [
    pytest.param("alert", (), id="alert-native"),
    pytest.param("leave", (), id="leave-native"),
    # The close of a Views window takes a path of its own.
    pytest.param("leave", ("--use-views",), id="leave-views",
                 marks=pytest.mark.openbox),
])
def test_box_goes_with_its_renderer(kind, switches, launch, x11, server):
    if kind == "alert":
        server.pages["/page.html"] = html(
            "Asking", script="setTimeout(() => alert('Still here?'), 100)")
    else:
        server.pages["/page.html"] = html("Asking", CLICK_TARGET, GUARDED)
    client = launch(*switches, f"--url={server.url('/page.html')}",
                    devtools=True)
    [wid] = browser_windows(x11, client, "Asking")
    if kind == "alert":
        box = wait_box(x11, client, says(server), wid)
    else:
        click_when_drawn(client, x11, wid, server.url("/page.html"), 200, 100,
                         lambda: x11.name(wid) == "Clicked",
                         "the page to see the click")
        x11.request_close(wid)
        box = wait_box(x11, client, "Leave site?", wid)

    victims = process_tree.renderers(client.pid)
    assert victims, "no renderer process found"
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    x11.wait_gone(box)
    assert client.alive(), "reelhaven ended with its renderer"
    assert x11.windows(client.pid) == [wid]

    # The dead page holds nothing up: the next close ends the client.
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("url,caption", [
    pytest.param("data:text/html,<script>alert(1)</script>", "This page says",
                 id="data"),
])
def test_box_without_network_origin_is_captioned_this_page(url, caption,
                                                          launch, x11):
    client = launch(f"--url={url}")
    [wid] = x11.wait_windows(client.pid, 1, timeout=30)
    box = x11.wait_window_named(client.pid, caption)
    x11.key(box, "Return")
    x11.wait_gone(box)
    x11.request_close(wid)
    expect_clean_exit(client)
