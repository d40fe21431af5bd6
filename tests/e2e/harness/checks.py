"""Pages and checks that many end-to-end tests share."""

import json

from .waiting import wait_for


def html(title, body="", script=""):
    """A fixture-server page: UTF-8, titled, with an optional script."""
    return (200, {}, "<!doctype html><meta charset=utf-8>"
                     f"<title>{title}</title><body>{body}"
                     f"<script>{script}</script></body>")


# True once the page at URL is the document in its target and draws frames:
# a second animation frame comes only after the first frame was made.
_DRAWING = ("location.href === {url} && new Promise(r => "
            "requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")


def click_when_drawn(client, x11, wid, url, x, y, done, what, timeout=10):
    """Clicks once at (x, y) in window `wid` as soon as the page at `url`
    draws, and waits for `done()` (the page's reaction); returns its value.

    Chromium drops input that reaches a page before it makes its first
    frame, so the click waits for that; a click lost after it is a fault.
    The client runs with DevTools.
    """
    page = client.devtools.wait_page_url(url)
    wait_for(lambda: client.devtools.evaluate(
        page, _DRAWING.format(url=json.dumps(url))), 20,
        f"the page at {url} to draw")
    x11.click(wid, x, y)
    return wait_for(done, timeout, what)


def expect_clean_exit(client, timeout=20):
    """The process ends with 0 and leaves no helper process behind."""
    code = client.wait_exit(timeout)
    assert code == 0, f"reelhaven exited with {code}"
    client.wait_no_leftovers()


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
