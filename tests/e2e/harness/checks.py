"""Pages and checks that many end-to-end tests share."""

import json

import websocket

from .devtools import DevToolsError
from .waiting import wait_for


def html(title, body="", script=""):
    """A fixture-server page: UTF-8, titled, with an optional script."""
    return (200, {}, "<!doctype html><meta charset=utf-8>"
                     f"<title>{title}</title><body>{body}"
                     f"<script>{script}</script></body>")


def save_as(origin):
    """The caption of a download's Save As dialog, which names the origin
    that asked ("http://127.0.0.1:8000")."""
    return f"Save As \u2014 {origin}"


# True once the page at URL is the document in its target and takes input.
# Chromium keeps showing what the window showed before a new document (its
# paint holding) until that document's first contentful paint, or a timeout
# of about a second for a page with nothing to paint, and drops pointer
# presses and keys meant for the page meanwhile, as any Chromium browser
# does: a page can be drawing frames and still not take a click. The paint
# entry appears once that paint is on screen, after the holding ended.
_TAKES_INPUT = ("location.href === {url} && performance.getEntriesByName("
                "'first-contentful-paint').length > 0")


def click_when_drawn(client, x11, wid, url, x, y, done, what, timeout=10,
                     pressed=None):
    """Clicks once at (x, y) in window `wid` when the page at `url` takes
    input (its first contentful paint is on screen), checks that the press
    reached the page, and waits for `done()` (the page's reaction); returns
    its value. The client runs with DevTools; the page must paint content.

    A press the page never saw fails here, named as such, apart from a
    page that saw the press and did nothing. `pressed` tells whether the
    press arrived where neither a pointerdown in the page's main frame nor
    the reaction (`done`) can (a press into a cross-site frame).
    """
    page = client.devtools.wait_page_url(url)
    wait_for(lambda: client.devtools.evaluate(
        page, _TAKES_INPUT.format(url=json.dumps(url))), 20,
        f"the page at {url} to paint its content")
    client.devtools.evaluate(page, _COUNT_PRESSES)

    def seen():
        # The reaction itself also tells, for a click that leaves the page.
        if pressed is not None and pressed():
            return True
        try:
            return done() or client.devtools.evaluate(page, "window.__presses")
        except Exception:  # The page is being replaced.
            return False
    x11.click(wid, x, y)
    wait_for(seen, 5, f"the page at {url} to see the press")
    return wait_for(done, timeout, what)


_COUNT_PRESSES = ("window.__presses = 0; addEventListener('pointerdown', "
                  "() => window.__presses++, true)")


def expect_clean_exit(client, timeout=20):
    """The process ends with 0 and leaves no helper process behind."""
    code = client.wait_exit(timeout)
    assert code == 0, f"reelhaven exited with {code}"
    client.wait_no_leftovers()


def close_one_by_one(x11, client, windows):
    """Closes `windows` ({id: caption}) in turn; after each close the others
    must still be there under their captions, and the last close ends the
    process cleanly."""
    left = dict(windows)
    for wid in list(windows):
        x11.request_close(wid)
        x11.wait_gone(wid)
        del left[wid]
        if left:
            assert client.alive(), "reelhaven ended with windows open"
            assert x11.wait_captions(client.pid, left.values())
    expect_clean_exit(client)


def answers(client, page, timeout):
    """Whether the page's renderer evaluates a script within `timeout`."""
    try:
        return client.devtools.evaluate(page, "1 + 1", timeout=timeout) == 2
    except (DevToolsError, OSError, websocket.WebSocketException):
        return False


def assert_framed_and_resizable(x11, wid):
    """What a window manager makes of the window: a top-level in a frame of
    its own, offered resizing, maximizing, minimizing and closing."""
    assert x11.transient_for(wid) is None
    assert x11.parent(wid) != x11.root.id, "not reparented into a frame"
    extents = wait_for(lambda: x11.frame_extents(wid), 10,
                       "_NET_FRAME_EXTENTS")
    assert extents[2] > 0, f"no title bar in the frame: {extents}"
    hints = x11.size_hints(wid)
    assert hints["max"] is None or hints["max"] != hints["min"], hints
    actions = wait_for(lambda: x11.allowed_actions(wid), 10,
                       "_NET_WM_ALLOWED_ACTIONS")
    assert {"_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
            "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_MINIMIZE",
            "_NET_WM_ACTION_CLOSE"} <= actions, actions


def resize_and_check(x11, wid, width, height):
    """Asks for a new size (a configure request the window manager rules
    on) and waits for the window to take it."""
    x11.xdotool("windowsize", wid, width, height)
    wait_for(lambda: x11.geometry(wid)[2:] == (width, height), 10,
             f"window {wid:#x} at {width}x{height} "
             f"(now {x11.geometry(wid)[2:]})")


def assert_still_running(client, x11, wid, page, marker):
    """Proves the process still serves a window: a title set in the page
    through DevTools must reach that window's caption."""
    client.devtools.evaluate(page, f"document.title = {json.dumps(marker)}")
    x11.wait_caption(wid, marker)
    assert client.alive(), "reelhaven ended while a window was open"


def browser_windows(x11, client, *captions, timeout=20):
    """Waits until the client shows exactly these captions (dialogs aside);
    returns the window id of each, in the order given."""
    x11.wait_captions(client.pid, captions, timeout=timeout)
    return [x11.wait_window_named(client.pid, caption) for caption in captions]


def shown_address(url):
    """The caption of an untitled page at `url`, as Chromium's tab names
    it: the address without "http://" (and, as no address given here has
    one, without escapes to undo)."""
    return url[len("http://"):] if url.startswith("http://") else url
