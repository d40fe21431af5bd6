"""The window's keys, as Chromium's app window has them, pressed through the
X display in both window modes: typing reaches the page from the start,
with no click first; each key reaches the page first, does what Chromium
does when the page lets it be, and nothing when the page keeps it
(preventDefault)."""

import json

import pytest

from harness.checks import (browser_windows, click_when_drawn,
                            expect_clean_exit, html)
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views", marks=pytest.mark.openbox)
SCREEN = (0, 0, 1280, 1024)

# Records the page's key presses (modifiers alone left out), and keeps
# them from the window while `__keep` is set.
RECORD_KEYS = (
    "window.__keys = [];"
    "addEventListener('keydown', e => {"
    " if (['Control', 'Shift', 'Alt', 'Meta'].includes(e.key)) return;"
    " __keys.push(e.key); if (window.__keep) e.preventDefault(); });")
TEXT = ("<p style='font-size:40px'>Words to look at, " +
        "and more words. " * 20 + "</p>")


def page_html(title, body=TEXT, script=""):
    return html(title, body, RECORD_KEYS + script)


class KeyedPage:
    """A client's page that takes keys through the X display."""

    def __init__(self, client, x11, wid, url, click_at=(20, 20)):
        self.client, self.x11, self.wid, self.url = client, x11, wid, url
        self.page = client.devtools.wait_page_url(url)
        self.ready()
        # Keys go to the page once it has the focus, which a click gives.
        click_when_drawn(client, x11, wid, url, *click_at, lambda: True,
                         "the page to take the focus")

    def ready(self):
        """Waits until the page at self.url paints and so takes keys."""
        self.page = self.client.devtools.wait_page_url(self.url)
        wait_for(lambda: self.eval(
            f"location.href === {json.dumps(self.url)} && window.__keys && "
            "performance.getEntriesByName('first-contentful-paint').length"),
            20, f"the page at {self.url} to paint")

    def eval(self, expression):
        try:
            return self.client.devtools.evaluate(self.page, expression)
        except Exception:  # the document is being replaced
            return None

    def press(self, key):
        """Presses `key` and waits until the page has had it (or has been
        replaced: a reload's document has no record of the key)."""
        before = self.eval("window.__pressed = true; __keys.length")
        self.x11.key(self.wid, key)
        wait_for(lambda: self.eval(
            f"!window.__pressed || __keys.length > {before}"), 10,
            f"the page to see {key}")


def start(launch, x11, server, switches, path="/keys.html", title="Keys",
          args=()):
    client = launch(*switches, *args, f"--url={server.url(path)}",
                    devtools=True)
    [wid] = browser_windows(x11, client, title)
    return client, wid, KeyedPage(client, x11, wid, server.url(path))


# Keyboard focus -------------------------------------------------------------

KEY_PAGE = html("ready", "<p>Type here</p><p id=out></p>", """
    let typed = '';
    addEventListener('keydown', e => {
      typed += e.key;
      document.getElementById('out').textContent = typed;
      document.title = 'typed ' + typed;
    });""")


@pytest.mark.openbox
@pytest.mark.parametrize("switches", [VIEWS, NATIVE])
def test_typing_after_start_reaches_page_without_click(switches, launch, x11,
                                                        server):
    server.pages["/keys.html"] = KEY_PAGE
    client = launch(*switches, f"--url={server.url('/keys.html')}",
                    devtools=True)
    wid = x11.wait_window_named(client.pid, "ready")
    page = client.devtools.wait_page_url(server.url("/keys.html"))
    # The window comes up active, with the page holding the keyboard focus;
    # nothing here moves the focus or touches the window.
    wait_for(lambda: x11.active_window() == wid, 10,
             "the window manager to activate the window")
    wait_for(lambda: x11.input_focus() == wid, 10,
             "the X input focus on the window")
    wait_for(lambda: client.devtools.evaluate(page, "document.hasFocus()"),
             10, "the page to have the focus")
    # Chromium drops input to a new document until its first contentful
    # paint (a page with nothing to paint: until a timeout of about a
    # second), as any Chromium browser does; typing starts after it.
    wait_for(lambda: client.devtools.evaluate(
        page, "performance.getEntriesByName('first-contentful-paint')"
              ".length"), 10, "the page's first contentful paint")

    # Plain XTEST key events: they go wherever the focus is.
    x11.xdotool("type", "--delay", "20", "hi5")
    x11.wait_caption(wid, "typed hi5")
    assert client.devtools.evaluate(
        page, "document.getElementById('out').textContent") == "hi5"

    x11.request_close(wid)
    expect_clean_exit(client)


# What each key does ---------------------------------------------------------
# Each row presses its keys in a page started on /keys.html (body and
# script as given, in both window modes) and checks what they did; the
# window is then closed, unless the row closed it.

def _reload(client, x11, wid, page, server):
    for key, bypass in (("F5", False), ("ctrl+r", False),
                        ("shift+F5", True), ("ctrl+shift+r", True)):
        page.eval("window.__old = true")
        since = [r.time for r in server.requests][-1]
        page.press(key)
        request = wait_for(
            lambda: next((r for r in server.requests
                          if r.path == "/keys.html" and r.time > since), None),
            10, f"{key} to load the page again")
        cache_control = request.headers.get("Cache-Control", "")
        assert ("no-cache" in cache_control) == bypass, (key, request.headers)
        wait_for(lambda: page.eval("!window.__old && !!window.__keys"), 10,
                 f"the document reloaded by {key}")
        page.ready()


def _back_and_forward(client, x11, wid, page, server):
    page.eval(f"location.href = {json.dumps(server.url('/next.html'))}")
    x11.wait_caption(wid, "Next")
    page.url = server.url("/next.html")
    page.ready()
    page.press("alt+Left")
    x11.wait_caption(wid, "Keys")
    page.url = server.url("/keys.html")
    page.ready()
    page.press("alt+Right")
    x11.wait_caption(wid, "Next")


def hint_windows(x11, client, text):
    """{id: shown} for the client's windows named `text` (the fullscreen
    hint is an override-redirect window of its own)."""
    return {wid: shown for wid, shown in x11.popups(client.pid).items()
            if x11.name(wid) == text}


def _fullscreen(client, x11, wid, page, server):
    before = wait_for(lambda: (lambda g: g if g[2:] == (800, 600) else None)(
        x11.geometry(wid)), 20, "the window at 800x600")
    page.press("F11")
    wait_for(lambda: x11.geometry(wid) == SCREEN and
             "_NET_WM_STATE_FULLSCREEN" in x11.net_wm_state(wid), 20,
             "F11 to make the window fullscreen")
    text = "Press F11 to exit full screen"
    wait_for(lambda: any(hint_windows(x11, client, text).values()), 10,
             "the hint to show")
    # Escape belongs to the page in the user's own fullscreen.
    page.press("Escape")
    assert x11.geometry(wid) == SCREEN
    page.press("F11")
    wait_for(lambda: x11.geometry(wid) == before and
             "_NET_WM_STATE_FULLSCREEN" not in x11.net_wm_state(wid), 20,
             f"F11 to give the window back its place {before}")
    assert not any(hint_windows(x11, client, text).values())


GUARDED = ("onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }")


def _close_through_leave_box(client, x11, wid, page, server):
    page.press("a")  # The page's leave box needs the user's input first.
    # Pressed without waiting on the page: DevTools cannot reach a page
    # while its box is up.
    x11.key(wid, "ctrl+w")
    leave = x11.wait_window_named(client.pid, "Leave site?")
    assert x11.transient_for(leave) == wid
    x11.key(leave, "Escape")
    x11.wait_gone(leave)
    assert x11.windows(client.pid) == [wid]

    x11.key(wid, "ctrl+w")
    leave = x11.wait_window_named(client.pid, "Leave site?")
    x11.key(leave, "Return")
    x11.wait_gone(wid)


# Each match a screen apart: the one Chromium makes active is scrolled
# into view, alone.
FIND_PAGE = "".join(f"<div style='height:1500px'></div><p id={n}>apple {n}</p>"
                    for n in ("one", "two", "three"))
IN_VIEW = ("(r => r.top >= 0 && r.bottom <= innerHeight)"
           "(document.getElementById({id!r}).getBoundingClientRect())")


def _find_next_and_previous(client, x11, wid, page, server):
    page.press("ctrl+f")
    seen = page.eval("__keys.length")
    # Typed into the bar, not the page, and found as typed.
    x11.type_text(wid, "apple")
    for key, match in ((None, "one"), ("Return", "two"), ("Return", "three"),
                       ("shift+Return", "two")):
        if key:
            x11.key(wid, key)
        wait_for(lambda: page.eval(IN_VIEW.format(id=match)), 10,
                 f"{key or 'typing'} to show the match in #{match}")
    # Escape closes the bar and leaves the active match selected, as in
    # Chromium.
    x11.key(wid, "Escape")
    where = ("(s => s.rangeCount && s.toString() === 'apple' && "
             "s.anchorNode.parentElement.id)(getSelection())")
    assert wait_for(lambda: page.eval(where), 10,
                    "the active match selected") == "two"
    assert page.eval("__keys.length") == seen
    # With the bar closed, keys reach the page again.
    page.press("x")


def _print_dialog(client, x11, wid, page, server):
    page.press("ctrl+p")
    box = x11.wait_window_named(client.pid, "Print")
    assert x11.transient_for(box) == wid
    x11.key(box, "Escape")
    x11.wait_gone(box)


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
@pytest.mark.parametrize("body,script,keys", [
    pytest.param(TEXT, "", _reload, id="reload-and-bypass-the-cache"),
    pytest.param(TEXT, "", _back_and_forward, id="alt-left-and-right"),
    # Under a window manager, which makes a window fullscreen.
    pytest.param(TEXT, "", _fullscreen, id="f11-fullscreen-with-its-hint",
                 marks=pytest.mark.openbox),
    pytest.param(TEXT, GUARDED, _close_through_leave_box,
                 id="ctrl-w-through-the-leave-box"),
    pytest.param(FIND_PAGE, "", _find_next_and_previous,
                 id="find-bar-next-previous-and-close"),
    pytest.param(TEXT, "", _print_dialog, id="ctrl-p-print-dialog"),
])
def test_key_does_what_chromium_does(body, script, keys, switches, launch,
                                     x11, server):
    server.pages["/keys.html"] = page_html("Keys", body, script)
    server.pages["/next.html"] = page_html("Next")
    client, wid, page = start(launch, x11, server, switches)
    keys(client, x11, wid, page, server)
    if x11.exists(wid):
        x11.request_close(wid)
    expect_clean_exit(client)


# Zoom, kept per site --------------------------------------------------------

def site_zoom(profile_dir, host):
    """The zoom the profile folder keeps for `host` (1 without one)."""
    try:
        prefs = json.loads((profile_dir / "Preferences").read_text())
    except (OSError, ValueError):
        return 1.0
    return prefs.get("site_zoom", {}).get(host, 1.0)


def zoom(page):
    return page.eval("window.devicePixelRatio")


def wait_zoom(page, value, what):
    wait_for(lambda: abs((zoom(page) or 0) - value) < 0.01, 10,
             f"{what}: zoom {value} (now {zoom(page)})")


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_zoom_keys_and_wheel_kept_per_site_across_starts(
        switches, launch, x11, server, tmp_path):
    server.pages["/keys.html"] = page_html("Keys")
    server.pages["/other.html"] = page_html("Other")
    profile_dir = tmp_path / "profile"
    profile = f"--cache-path={profile_dir}"
    client, wid, page = start(launch, x11, server, switches, args=(profile,))
    wait_zoom(page, 1.0, "at first")
    # Chromium's levels: 100, 110, 125 per cent.
    for key, level in (("ctrl+plus", 1.1), ("ctrl+equal", 1.25),
                       ("ctrl+minus", 1.1), ("ctrl+0", 1.0)):
        page.press(key)
        wait_zoom(page, level, key)
    # The wheel with Ctrl zooms too, and Ctrl+0 resets what it did.
    x11.xdotool("mousemove", "--window", wid, "--sync", 300, 300,
                "keydown", "ctrl", "click", 4, "keyup", "ctrl")
    wait_for(lambda: (zoom(page) or 0) > 1.05, 10, "Ctrl+wheel to zoom in")
    page.press("ctrl+0")
    wait_zoom(page, 1.0, "ctrl+0 after the wheel")
    x11.xdotool("mousemove", "--window", wid, "--sync", 320, 320,
                "keydown", "ctrl", "click", 4, "click", 4, "keyup", "ctrl")
    kept = wait_for(lambda: (lambda z: z if z and z > 1.15 else None)(
        zoom(page)), 10, "Ctrl+wheel to zoom in twice")
    # Kept in the profile's folder as soon as the wheel is still.
    wait_for(lambda: abs(site_zoom(profile_dir, "127.0.0.1") - kept) < 0.01,
             10, f"the profile to keep the zoom {kept}")
    x11.request_close(wid)
    expect_clean_exit(client)

    # The site's zoom comes back on the next start; another page of the
    # same site has it too.
    client, wid, page = start(launch, x11, server, switches,
                              path="/other.html", title="Other",
                              args=(profile,))
    wait_zoom(page, kept, "the site's zoom after a restart")
    x11.request_close(wid)
    expect_clean_exit(client)


# Keys the page keeps, and Ctrl+Q --------------------------------------------

@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_page_that_keeps_its_keys_keeps_them(switches, launch, x11, server):
    server.pages["/keys.html"] = page_html("Keys")
    server.pages["/next.html"] = page_html("Next")
    client, wid, page = start(launch, x11, server, switches)
    page.eval(f"location.href = {json.dumps(server.url('/next.html'))}")
    x11.wait_caption(wid, "Next")
    page.url = server.url("/next.html")
    page.ready()
    page.eval("window.__keep = true; window.__old = true")
    geometry = x11.geometry(wid)
    for key in ("F5", "ctrl+r", "ctrl+shift+r", "ctrl+plus", "ctrl+minus",
                "alt+Left", "ctrl+w", "ctrl+q", "F11", "ctrl+f", "ctrl+p"):
        page.press(key)
    # Keys are handled in order: once a key the page lets pass has acted,
    # those before it were not acted on.
    page.eval("window.__keep = false")
    page.press("ctrl+plus")
    wait_zoom(page, 1.1, "the key the page let pass")
    assert page.eval("window.__old && location.pathname") == "/next.html"
    assert x11.windows(client.pid) == [wid]
    assert x11.geometry(wid) == geometry
    assert x11.name(wid) == "Next"
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_ctrl_q_closes_every_window_each_asking(switches, launch, x11,
                                                server):
    server.pages["/keys.html"] = page_html(
        "Keys", script="onload = () => window.open('/guarded.html', '_blank',"
                       " 'width=500,height=400')")
    server.pages["/guarded.html"] = page_html("Guarded", script=GUARDED)
    client = launch(*switches, f"--url={server.url('/keys.html')}",
                    devtools=True)
    main, popup = browser_windows(x11, client, "Keys", "Guarded")
    guarded = KeyedPage(client, x11, popup, server.url("/guarded.html"))
    guarded.press("a")
    main_page = KeyedPage(client, x11, main, server.url("/keys.html"),
                          click_at=(40, 40))
    # Keys that bring up a leave box are pressed without waiting on the
    # page: DevTools cannot reach a page while its box is up.
    x11.key(main, "ctrl+q")
    # The guarded page asks. Until it has its answer the other page, in
    # the same renderer, cannot answer its own close (in Chromium too);
    # told to stay, the guarded window stays and the other one goes.
    leave = x11.wait_window_named(client.pid, "Leave site?")
    assert x11.transient_for(leave) == popup
    x11.key(leave, "Escape")
    x11.wait_gone(leave)
    x11.wait_gone(main)
    assert x11.windows(client.pid) == [popup]

    x11.key(popup, "ctrl+q")
    leave = x11.wait_window_named(client.pid, "Leave site?")
    x11.key(leave, "Return")
    expect_clean_exit(client)
