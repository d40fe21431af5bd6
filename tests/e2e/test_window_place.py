"""The main window and its place: in Views mode (whatever value its switch
is given) a framed, resizable top-level of 800 by 600 whose page follows
its size; and its place, kept in the profile (--cache-path): size,
position and maximized state come back on the next start, in both window
modes, under a window manager as on a desktop, and a place the next
start's screen does not hold whole is fitted to it."""

import urllib.parse

import pytest

from harness.checks import (assert_framed_and_resizable, browser_windows,
                            expect_clean_exit, html, resize_and_check)
from harness.client import Client
from harness.x11 import X11
from harness.xserver import XServer
from harness.waiting import WaitTimeout, wait_for

MODES = [pytest.param((), id="native", marks=pytest.mark.openbox),
         pytest.param(("--use-views",), id="views",
                      marks=pytest.mark.openbox)]
MAXIMIZED = ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")


def settled(x11, wid, what, size=None):
    """The window's geometry once it stopped changing (and has `size`)."""
    seen = []

    def stable():
        seen.append(x11.geometry(wid))
        return (len(seen) >= 3 and seen[-1] == seen[-2] == seen[-3] and
                (size is None or seen[-1][2:] == size) and seen[-1])
    try:
        return wait_for(stable, 20, what, interval=0.2)
    except WaitTimeout as e:
        raise WaitTimeout(f"{e}; the window at {seen[-1]}") from None


def start(launch, x11, server, switches, profile):
    client = launch(*switches, f"--cache-path={profile}",
                    f"--url={server.url('/place.html')}")
    [wid] = browser_windows(x11, client, "Place")
    return client, wid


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


@pytest.mark.parametrize("switches", MODES)
def test_size_and_position_come_back(switches, launch, x11, server,
                                     tmp_path):
    server.pages["/place.html"] = html("Place", "Somewhere")
    profile = tmp_path / "profile"
    client, wid = start(launch, x11, server, switches, profile)
    # Nothing saved yet: the default size.
    settled(x11, wid, "the window at its default size", (800, 600))
    x11.xdotool("windowmove", wid, 130, 110, "windowsize", wid, 1000, 700)
    placed = settled(x11, wid, "the window at 1000x700", (1000, 700))
    x11.request_close(wid)
    expect_clean_exit(client)

    client, wid = start(launch, x11, server, switches, profile)
    assert settled(x11, wid, "the window's saved place",
                   (1000, 700)) == placed
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("switches", MODES)
def test_maximized_state_comes_back(switches, launch, x11, server, tmp_path):
    server.pages["/place.html"] = html("Place", "Somewhere")
    profile = tmp_path / "profile"
    client, wid = start(launch, x11, server, switches, profile)
    settled(x11, wid, "the window at its default size", (800, 600))
    x11.request_wm_state(wid, MAXIMIZED[0], True, also=MAXIMIZED[1])
    wait_for(lambda: set(MAXIMIZED) <= set(x11.net_wm_state(wid)), 20,
             "the window maximized")
    x11.request_close(wid)
    expect_clean_exit(client)

    client, wid = start(launch, x11, server, switches, profile)
    wait_for(lambda: set(MAXIMIZED) <= set(x11.net_wm_state(wid)), 20,
             "the window maximized again on the next start")
    # Un-maximized, it has the default size it had before.
    x11.request_wm_state(wid, MAXIMIZED[0], False, also=MAXIMIZED[1])
    settled(x11, wid, "the window's size before it was maximized", (800, 600))
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("switches", MODES)
def test_place_off_the_screens_of_the_next_start_is_fitted_to_them(
        switches, launch, x11, server, tmp_path, binary, home):
    server.pages["/place.html"] = html("Place", "Somewhere")
    profile = tmp_path / "profile"
    client, wid = start(launch, x11, server, switches, profile)
    settled(x11, wid, "the window at its default size", (800, 600))
    # At the bottom right of this 1280x1024 screen (the window manager
    # keeps it on the screen): partly outside the next start's 1024x768.
    x11.xdotool("windowmove", wid, 1100, 850, "windowsize", wid, 900, 700)
    settled(x11, wid, "the window at 900x700", (900, 700))
    x11.request_close(wid)
    expect_clean_exit(client)

    small = XServer(str(tmp_path), window_manager=True, screen="1024x768x24")
    small_x11 = X11(small.name)
    cwd = tmp_path / "small-cwd"
    cwd.mkdir()
    client = Client(binary, (*switches, f"--cache-path={profile}",
                             f"--url={server.url('/place.html')}"),
                    small.name, str(home), str(cwd),
                    str(tmp_path / "small.log"))
    try:
        [wid] = browser_windows(small_x11, client, "Place")
        x, y, width, height = settled(small_x11, wid,
                                      "the window on the smaller screen",
                                      (900, 700))
        assert x >= 0 and y >= 0 and x + width <= 1024 and y + height <= 768
        small_x11.request_close(wid)
        expect_clean_exit(client)
    finally:
        client.kill()
        small_x11.close()
        small.stop()
