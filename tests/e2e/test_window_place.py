"""The main window's place, kept in the profile (--cache-path): size,
position and maximized state come back on the next start, in both window
modes, under a window manager as on a desktop, and a place the next
start's screen does not hold whole is fitted to it."""

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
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
