"""Pages and checks that many end-to-end tests share."""

import json

from .waiting import WaitTimeout, wait_for


def html(title, body="", script=""):
    """A fixture-server page: UTF-8, titled, with an optional script."""
    return (200, {}, "<!doctype html><meta charset=utf-8>"
                     f"<title>{title}</title><body>{body}"
                     f"<script>{script}</script></body>")


# True once the page at URL is the document in its target and draws frames:
# a second animation frame comes only after the first frame was made.
_DRAWING = ("location.href === {url} && new Promise(r => "
            "requestAnimationFrame(() => requestAnimationFrame(() => r(true))))")


def click_when_drawn(client, x11, wid, url, x, y, done, what, timeout=10,
                     pressed=None):
    """Clicks at (x, y) in window `wid` once the page at `url` draws and
    takes pointer presses, and waits for `done()` (the page's reaction);
    returns its value. The client runs with DevTools.

    Chromium drops input that reaches a page before its first frame, so the
    click waits for that. Qt WebEngine then drops the first press of a
    freshly shown window before it reaches any page (the bare QWebEngineView
    of bench/floor does the same): a press that the page never saw is made
    again, up to three times. A press the page saw is never repeated, so a
    page that gets the click and does nothing fails here. `pressed` tells
    whether the press arrived, where neither a pointerdown in the page's
    main frame nor the reaction (`done`) can (a press into a cross-site
    frame).
    """
    page = client.devtools.wait_page_url(url)
    wait_for(lambda: client.devtools.evaluate(
        page, _DRAWING.format(url=json.dumps(url))), 20,
        f"the page at {url} to draw")
    client.devtools.evaluate(page, _COUNT_PRESSES)

    def seen():
        # The reaction itself also tells, for a click that leaves the page.
        if pressed is not None and pressed():
            return True
        try:
            return done() or client.devtools.evaluate(page, "window.__presses")
        except Exception:  # The page is being replaced.
            return False
    for attempt in range(3):
        # A pixel further each time: "mousemove --sync" waits for the
        # pointer to move, and would wait forever on the same spot.
        x11.click(wid, x + attempt, y)
        try:
            wait_for(seen, 2, f"the page at {url} to see the press")
            break
        except WaitTimeout:
            if attempt == 2:
                raise
    return wait_for(done, timeout, what)


_COUNT_PRESSES = ("window.__presses = 0; addEventListener('pointerdown', "
                  "() => window.__presses++, true)")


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
