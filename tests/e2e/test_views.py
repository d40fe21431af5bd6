"""Views mode seen from outside: the top-level window it opens, keyboard
focus, closing through the window manager, the beforeunload confirm box,
and popups in Views windows of their own."""

import urllib.parse

import pytest

from harness.checks import (assert_still_running, click_when_drawn,
                            expect_clean_exit, html)
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")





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


# The window ------------------------------------------------------------------

@pytest.mark.openbox
@pytest.mark.parametrize("switches,start_page", [
    pytest.param(("--use-views",), True, id="bare-switch-start-page"),
    pytest.param(("--use-views=0",), False, id="value-0-url"),
    pytest.param(("--use-views=",), False, id="empty-value-url"),
    pytest.param(("--use-views=no", "--url="), True,
                 id="value-no-empty-url-start-page"),
])
def test_views_window_framed_resizable_800x600(switches, start_page, launch,
                                                x11, server, service_host):
    # Only the presence of the switch counts: every row is views mode.
    if start_page:
        url = f"http://{service_host}/?cefapp=true"
        path = "/?cefapp=true"
        hostname = urllib.parse.urlsplit(url).hostname
        extra = (f"--host-resolver-rules=MAP {hostname} "
                 f"127.0.0.1:{server.port}",)
    else:
        url = server.url("/page.html")
        path = "/page.html"
        extra = (f"--url={url}",)
    title = "Page in a Views window"
    server.pages[urllib.parse.urlsplit(url).path] = html(title)
    release = server.hold(path)
    client = launch(*switches, *extra, devtools=True)

    # Told apart from native mode before any page title: a native window
    # is created captioned "Reelhaven", a Views window gets no caption of
    # the application's own.
    wait_for(lambda: server.requested(path), 20, "the page request")
    [early] = x11.wait_windows(client.pid, 1)
    assert x11.name(early) != "Reelhaven"
    release.set()

    wid = x11.wait_window_named(client.pid, title)
    assert x11.windows(client.pid) == [wid]
    assert x11.geometry(wid)[2:] == (800, 600)
    assert_framed_and_resizable(x11, wid)
    page = client.devtools.wait_page_url(url)
    assert client.devtools.evaluate(page, "location.href") == url
    # The page follows the window: the viewport is the window's client area.
    resize_and_check(x11, wid, 640, 420)
    wait_for(lambda: client.devtools.evaluate(
        page, "[innerWidth, innerHeight]") == [640, 420], 10,
        "the page's viewport to follow the window")

    x11.request_close(wid)
    x11.wait_gone(wid)
    expect_clean_exit(client)


# Keyboard focus --------------------------------------------------------------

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


# beforeunload ----------------------------------------------------------------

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


# Popups ----------------------------------------------------------------------

@pytest.mark.openbox
@pytest.mark.parametrize("opened_by", ["script", "click"])
def test_views_popup_is_own_window_and_outlives_main(opened_by, launch, x11,
                                                     server):
    open_popup = "window.open('/popup.html', '_blank', 'width=420,height=300')"
    if opened_by == "script":
        main = html("Main", script=f"onload = () => {open_popup}")
    else:
        main = html("Main", '<button style="width:100%;height:400px" '
                            f'onclick="{open_popup}">open</button>')
    server.pages["/main.html"] = main
    server.pages["/popup.html"] = html("Popup")
    client = launch("--use-views", f"--url={server.url('/main.html')}",
                    devtools=True)
    main_wid = x11.wait_window_named(client.pid, "Main")
    if opened_by == "click":
        click_when_drawn(client, x11, main_wid, server.url("/main.html"), 200,
                         100, lambda: x11.find(client.pid, "Popup"),
                         "the popup")

    popup_wid = x11.wait_window_named(client.pid, "Popup")
    assert x11.windows(client.pid) == sorted([main_wid, popup_wid])
    assert x11.geometry(popup_wid)[2:] == (420, 300)
    # A Views window of its own: framed, resizable, owned by no other.
    assert_framed_and_resizable(x11, popup_wid)
    assert x11.parent(popup_wid) != x11.parent(main_wid)
    resize_and_check(x11, popup_wid, 500, 360)

    x11.request_close(main_wid)
    x11.wait_gone(main_wid)
    # In views mode a title reaches a window only through the browser view
    # that hosts the browser, so this also shows the popup's window is one.
    popup_page = client.devtools.wait_page_url(server.url("/popup.html"))
    assert_still_running(client, x11, popup_wid, popup_page, "Popup alone")
    wait_for(lambda: len(client.devtools.pages()) == 1, 10,
             "the main page to be gone")

    x11.request_close(popup_wid)
    expect_clean_exit(client)
