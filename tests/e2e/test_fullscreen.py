"""HTML5 fullscreen seen from outside: the page's request fills the screen
with its own top-level window, every way out gives the window back its
size and place, a popup's fullscreen stays in the popup, closing a
fullscreen window is an ordinary close, and an iframe needs
allow="fullscreen"."""

import pytest

from harness.checks import click_when_drawn, expect_clean_exit, html
from harness.fixture_server import FixtureServer
from harness.waiting import wait_for

SCREEN = (0, 0, 1280, 1024)
FULLSCREEN_STATE = "_NET_WM_STATE_FULLSCREEN"

# A click anywhere asks for fullscreen (a user gesture, as Chromium wants).
# The outcome of the last request is kept in `asked`.
ASK_ON_CLICK = ("window.asked = '';"
                "document.onclick = () => document.documentElement"
                ".requestFullscreen().then(() => asked = 'ok',"
                " e => asked = e.name);")
COVER = '<div style="position:fixed;inset:0">Full</div>'


def modes():
    """Both windowing modes, each with and without a window manager."""
    for mode, mode_id in (((), "native"), (("--use-views",), "views")):
        yield pytest.param(mode, False, id=f"{mode_id}-no-wm")
        yield pytest.param(mode, True, id=f"{mode_id}-openbox",
                           marks=pytest.mark.openbox)


def settled_geometry(x11, wid):
    """The window's place once it stopped moving (a window manager may
    still be placing it), at the 800x600 it opens with."""
    seen = []

    def stable():
        seen.append(x11.geometry(wid))
        return (len(seen) >= 3 and seen[-1] == seen[-2] == seen[-3]
                and seen[-1][2:] == (800, 600) and seen[-1])
    return wait_for(stable, 20, "the window to settle at 800x600",
                    interval=0.2)


def wait_fullscreen(x11, wid, wm, what):
    def covering():
        state = x11.net_wm_state(wid)
        return (x11.geometry(wid) == SCREEN and
                (not wm or FULLSCREEN_STATE in state))
    wait_for(covering, 20,
             f"{what}: window {wid:#x} fullscreen over {SCREEN} (now "
             f"{x11.geometry(wid)}, {sorted(x11.net_wm_state(wid))})")


def wait_restored(x11, wid, geometry, what):
    wait_for(lambda: (x11.geometry(wid) == geometry and
                      FULLSCREEN_STATE not in x11.net_wm_state(wid)), 20,
             f"{what}: window {wid:#x} back at {geometry} (now "
             f"{x11.geometry(wid)}, {sorted(x11.net_wm_state(wid))})")


def fullscreen_element(client, page):
    return client.devtools.evaluate(
        page, "document.fullscreenElement && "
              "document.fullscreenElement.nodeName")


def enter_by_click(client, x11, wid, page, wm, what, x=400, y=300):
    # Each click somewhere new: the pointer waits to arrive (see click).
    click_when_drawn(client, x11, wid, page["url"], x, y,
                     lambda: client.devtools.evaluate(page, "asked"), what)
    assert client.devtools.evaluate(page, "asked") == "ok", what
    wait_fullscreen(x11, wid, wm, what)
    assert fullscreen_element(client, page) == "HTML", what


@pytest.mark.parametrize("mode,wm", modes())
def test_fullscreen_covers_screen_and_every_way_out_restores(
        mode, wm, launch, x11, server):
    server.pages["/full.html"] = html("Full", COVER, ASK_ON_CLICK)
    client = launch(*mode, f"--url={server.url('/full.html')}", devtools=True)
    wid = x11.wait_window_named(client.pid, "Full")
    page = client.devtools.wait_page_url(server.url("/full.html"))
    before = settled_geometry(x11, wid)

    # Without a gesture Chromium refuses, and the window stays as it is.
    assert client.devtools.evaluate(
        page, "document.documentElement.requestFullscreen()"
              ".then(() => 'ok', e => e.name)") == "TypeError"
    assert x11.geometry(wid) == before

    ways_out = [
        ("Escape", lambda: x11.key(wid, "Escape")),
        ("exitFullscreen()", lambda: client.devtools.evaluate(
            page, "document.exitFullscreen().then(() => 'ok')")),
        ("navigation", lambda: client.devtools.evaluate(
            page, "location.href = '/full.html?next'")),
    ]
    if wm:
        # The window manager taking fullscreen away (a shortcut, a pager).
        ways_out.insert(0, ("window manager", lambda: x11.request_wm_state(
            wid, FULLSCREEN_STATE, add=False)))
    for i, (way, leave) in enumerate(ways_out):
        enter_by_click(client, x11, wid, page, wm, f"before {way}",
                       y=200 + 100 * i)
        leave()
        wait_restored(x11, wid, before, way)
        if way == "navigation":
            page = client.devtools.wait_page_url(
                server.url("/full.html?next"))
        assert fullscreen_element(client, page) is None, way

    x11.request_close(wid)
    expect_clean_exit(client)


def hint_shown(x11, client, text):
    """Whether the client shows a window named `text`: the fullscreen hint,
    an override-redirect window of its own over the fullscreen one."""
    return any(shown for hint, shown in x11.popups(client.pid).items()
               if x11.name(hint) == text)


@pytest.mark.parametrize("mode", [
    pytest.param((), id="native"), pytest.param(("--use-views",), id="views")])
def test_hint_names_the_site_then_goes_and_comes_back_on_entry(
        mode, launch, x11, server):
    server.pages["/full.html"] = html("Full", COVER, ASK_ON_CLICK)
    client = launch(*mode, f"--url={server.url('/full.html')}", devtools=True)
    wid = x11.wait_window_named(client.pid, "Full")
    page = client.devtools.wait_page_url(server.url("/full.html"))
    before = settled_geometry(x11, wid)
    text = (f"{server.origin} is now full screen. "
            "Press Esc to exit full screen")
    assert not hint_shown(x11, client, text)
    for i in range(2):
        enter_by_click(client, x11, wid, page, False, f"entry {i}",
                       y=200 + 100 * i)
        wait_for(lambda: hint_shown(x11, client, text), 10,
                 f"the hint on entry {i}")
        # It goes by itself after a few seconds, the page still fullscreen.
        wait_for(lambda: not hint_shown(x11, client, text), 15,
                 f"the hint to go after entry {i}")
        assert x11.geometry(wid) == SCREEN
        x11.key(wid, "Escape")
        wait_restored(x11, wid, before, f"Escape after entry {i}")

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode,wm", modes())
def test_closing_fullscreen_window_is_an_ordinary_close(mode, wm, launch, x11,
                                                         server):
    server.pages["/full.html"] = html("Full", COVER, ASK_ON_CLICK)
    client = launch(*mode, f"--url={server.url('/full.html')}", devtools=True)
    wid = x11.wait_window_named(client.pid, "Full")
    page = client.devtools.wait_page_url(server.url("/full.html"))
    settled_geometry(x11, wid)
    enter_by_click(client, x11, wid, page, wm, "fullscreen")

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.openbox
@pytest.mark.parametrize("mode", [
    pytest.param((), id="native"), pytest.param(("--use-views",), id="views")])
@pytest.mark.parametrize("close", ["wm-close", "window.close()"])
def test_popup_fullscreen_stays_in_popup(mode, close, launch, x11, server):
    open_popup = "window.open('/popup.html', '_blank', 'width=420,height=300')"
    server.pages["/main.html"] = html(
        "Main", '<button style="position:fixed;inset:0" '
                f'onclick="{open_popup}">open</button>')
    server.pages["/popup.html"] = html("Popup", COVER, ASK_ON_CLICK)
    client = launch(*mode, f"--url={server.url('/main.html')}", devtools=True)
    main_wid = x11.wait_window_named(client.pid, "Main")
    main_before = settled_geometry(x11, main_wid)
    click_when_drawn(client, x11, main_wid, server.url("/main.html"), 400,
                     300, lambda: x11.find(client.pid, "Popup"), "the popup")
    popup_wid = x11.wait_window_named(client.pid, "Popup")
    popup_page = client.devtools.wait_page_url(server.url("/popup.html"))
    wait_for(lambda: x11.geometry(popup_wid)[2:] == (420, 300), 20,
             "the popup at 420x300")

    click_when_drawn(client, x11, popup_wid, server.url("/popup.html"), 200,
                     150, lambda: client.devtools.evaluate(popup_page, "asked"),
                     "the popup's request")
    wait_fullscreen(x11, popup_wid, True, "popup")
    assert x11.geometry(main_wid) == main_before
    assert FULLSCREEN_STATE not in x11.net_wm_state(main_wid)

    if close == "wm-close":
        x11.request_close(popup_wid)
    else:
        client.devtools.evaluate(popup_page, "window.close()")
    x11.wait_gone(popup_wid)
    assert x11.geometry(main_wid) == main_before
    assert client.alive()

    x11.request_close(main_wid)
    expect_clean_exit(client)


@pytest.fixture
def other_origin():
    """A second fixture server: another port, so another origin."""
    fixture = FixtureServer()
    yield fixture
    fixture.stop()


def test_iframe_fullscreen_needs_allow_attribute(launch, x11, server,
                                                 other_origin):
    # Each frame reports the outcome of its request to the top page.
    other_origin.pages["/frame.html"] = html(
        "Frame", COVER,
        # Drawn, so it takes clicks: the page's own first paint says
        # nothing of frames that arrive after it.
        "requestAnimationFrame(() => requestAnimationFrame(() => "
        "parent.postMessage('drawn', '*')));"
        "document.onclick = () => document.documentElement"
        ".requestFullscreen().then(() => parent.postMessage('ok', '*'),"
        " e => parent.postMessage(e.name, '*'));")
    frame = other_origin.url("/frame.html")
    server.pages["/frames.html"] = html(
        "Frames",
        # Text of its own: the frames' content is not the page's first
        # contentful paint, which the click waits for.
        f'<p>Frames</p><iframe id=plain src="{frame}" style="position:fixed;left:0;top:0;'
        f'width:400px;height:600px;border:0"></iframe>'
        f'<iframe id=allowed allow="fullscreen" src="{frame}" style="position:'
        f'fixed;left:400px;top:0;width:400px;height:600px;border:0"></iframe>',
        "window.answers = []; window.drawn = 0; onmessage = e => "
        "e.data === 'drawn' ? drawn++ : answers.push(e.data);")
    client = launch(f"--url={server.url('/frames.html')}", devtools=True)
    wid = x11.wait_window_named(client.pid, "Frames")
    page = client.devtools.wait_page_url(server.url("/frames.html"))
    before = settled_geometry(x11, wid)
    wait_for(lambda: client.devtools.evaluate(page, "drawn") == 2, 20,
             "both frames drawn")

    def answers():
        return client.devtools.evaluate(page, "answers.join()")

    click_when_drawn(client, x11, wid, server.url("/frames.html"), 200, 300,
                     answers, "the plain frame's answer", pressed=answers)
    assert answers() == "TypeError"
    assert x11.geometry(wid) == before

    click_when_drawn(client, x11, wid, server.url("/frames.html"), 600, 300,
                     lambda: "ok" in answers(), "the allowed frame's answer",
                     pressed=lambda: "ok" in answers())
    wait_fullscreen(x11, wid, False, "allowed frame")
    assert client.devtools.evaluate(
        page, "document.fullscreenElement.id") == "allowed"

    x11.key(wid, "Escape")
    wait_restored(x11, wid, before, "Escape")
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode,wm", modes())
def test_start_fullscreen_opens_first_window_fullscreen_and_f11_leaves(
        mode, wm, launch, x11, server):
    # The button opens a popup; a click elsewhere only gives the focus.
    open_popup = "window.open('/popup.html', '_blank', 'width=420,height=300')"
    server.pages["/main.html"] = html(
        "Main", '<button style="position:fixed;left:0;top:0;width:200px;'
                f'height:100px" onclick="{open_popup}">open</button>')
    server.pages["/popup.html"] = html("Popup", "<p>Popup</p>")
    url = server.url("/main.html")
    client = launch(*mode, "--start-fullscreen", f"--url={url}",
                    devtools=True)
    wid = x11.wait_window_named(client.pid, "Main")
    wait_fullscreen(x11, wid, wm, "started")
    page = client.devtools.wait_page_url(url)

    # A popup opens as it would, and the first window stays fullscreen.
    click_when_drawn(client, x11, wid, url, 100, 50,
                     lambda: x11.find(client.pid, "Popup"), "the popup")
    popup_wid = x11.wait_window_named(client.pid, "Popup")
    wait_for(lambda: x11.geometry(popup_wid)[2:] == (420, 300), 20,
             "the popup at 420x300")
    assert FULLSCREEN_STATE not in x11.net_wm_state(popup_wid)
    x11.request_close(popup_wid)
    x11.wait_gone(popup_wid)
    assert x11.geometry(wid) == SCREEN

    # F11 gives the window its ordinary size.
    click_when_drawn(client, x11, wid, url, 600, 500,
                     lambda: client.devtools.evaluate(
                         page, "document.hasFocus()"), "the focus")
    x11.key(wid, "F11")
    wait_for(lambda: (x11.geometry(wid)[2:] == (800, 600) and
                      FULLSCREEN_STATE not in x11.net_wm_state(wid)), 20,
             "F11 to leave the fullscreen the client started in")

    x11.request_close(wid)
    expect_clean_exit(client)
