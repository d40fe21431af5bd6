"""Picture-in-picture as the client's small window: on the trusted page a
player's requestPictureInPicture() (after a user gesture) turns the window
into a small one kept above, in the bottom right corner, at the video's
aspect, with the video filling it and the page playing on; every way back
(exitPictureInPicture(), Escape, a double-click, the small window's close,
the key) gives the window its size, place and state again, and the saved
place is never the small one. A frame of another site gets none, and no
page gets Document Picture-in-Picture."""

import json

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
from harness.media import make_clip
from harness.waiting import WaitTimeout, wait_for

SCREEN = (1280, 1024)
# The clip is 320x240: 400 wide at its aspect, in the bottom right corner.
SMALL = (SCREEN[0] - 400, SCREEN[1] - 300, 400, 300)
ABOVE = "_NET_WM_STATE_ABOVE"
MAXIMIZED = ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ")
PIP_KEY = "ctrl+shift+bracketright"

# The page keeps what it heard of picture-in-picture (and of fullscreen,
# which it must not hear of) in `heard`.
PLAYER = html("Player", "<video src=/clip.mp4 loop muted></video>", """
window.heard = [];
const v = document.querySelector('video');
for (const type of ['enterpictureinpicture', 'leavepictureinpicture'])
  v.addEventListener(type, e => heard.push(
      type + ' ' + (e.pictureInPictureWindow ? 'window' : 'none')));
document.addEventListener('fullscreenchange', () => heard.push('fullscreen'));
""")

REQUEST = """document.querySelector('video').requestPictureInPicture().then(
    w => 'opened ' + w.width + 'x' + w.height, e => 'rejected ' + e.name)"""
STATE = """JSON.stringify({
  element: document.pictureInPictureElement &&
           document.pictureInPictureElement.nodeName,
  fullscreen: document.fullscreenElement,
  heard: heard.splice(0),
  playing: !document.querySelector('video').paused})"""

MODES = [pytest.param((), id="native"),
         pytest.param(("--use-views",), id="views")]


@pytest.fixture(scope="module")
def clip(tmp_path_factory):
    return make_clip(str(tmp_path_factory.mktemp("clip") / "clip.mp4"), 440,
                     seconds=4)


@pytest.fixture
def player(server, clip):
    server.pages["/"] = PLAYER
    server.pages["/clip.mp4"] = (200, {"Content-Type": "video/mp4"}, clip)
    return server.url("/")


def settled(x11, wid, size=None):
    seen = []

    def stable():
        seen.append(x11.geometry(wid))
        return (len(seen) >= 3 and seen[-1] == seen[-2] == seen[-3] and
                (size is None or seen[-1][2:] == size) and seen[-1])
    return wait_for(stable, 20, f"the window to settle at {size}",
                    interval=0.2)


def start(launch, x11, player, *switches):
    client = launch(f"--url={player}", *switches, devtools=True)
    [wid] = browser_windows(x11, client, "Player")
    page = client.devtools.wait_page_url(player)
    assert client.devtools.evaluate(
        page, "document.querySelector('video').play().then(() => 'ok')") \
        == "ok"
    return client, wid, page


def state(client, page):
    return json.loads(client.devtools.evaluate(page, STATE))


def wait_small(x11, client, wid, page, what, wm=False):
    def small():
        # A window manager's frame may take the corner itself.
        where = x11.geometry(wid)
        # Kept above is the window manager's to say.
        return (where[2:] == SMALL[2:] and (wm or where == SMALL) and
                (not wm or ABOVE in x11.net_wm_state(wid)))
    try:
        wait_for(small, 20, what)
    except WaitTimeout:
        raise WaitTimeout(f"{what}: the window at {x11.geometry(wid)}, "
                          f"{sorted(x11.net_wm_state(wid))}") from None
    assert client.devtools.evaluate(page, "[innerWidth, innerHeight]") == \
        [400, 300], what


def wait_back(x11, wid, geometry, what, states=()):
    def back():
        now = x11.net_wm_state(wid)
        return (x11.geometry(wid) == geometry and ABOVE not in now and
                set(states) <= now)
    try:
        wait_for(back, 20, what)
    except WaitTimeout:
        raise WaitTimeout(f"{what}: the window at {x11.geometry(wid)}, "
                          f"{sorted(x11.net_wm_state(wid))}, not "
                          f"{geometry}") from None


@pytest.mark.parametrize("mode", MODES)
def test_small_window_kept_above_and_every_way_back(mode, launch, x11,
                                                    player):
    client, wid, page = start(launch, x11, player, *mode)
    before = settled(x11, wid, (800, 600))
    assert client.devtools.evaluate(
        page, "[document.pictureInPictureEnabled, "
              "'documentPictureInPicture' in window]") == [True, False]
    # Without a gesture Chromium refuses, and nothing changes.
    assert client.devtools.evaluate(page, REQUEST) == \
        "rejected NotAllowedError"
    assert client.devtools.evaluate(
        page, "document.exitPictureInPicture().then(() => 'ok', "
              "e => e.name)") == "InvalidStateError"
    assert x11.geometry(wid) == before

    def by_script():
        assert client.devtools.evaluate(
            page, "document.exitPictureInPicture().then(() => "
                  "heard.includes('leavepictureinpicture window') + ' ' + "
                  "document.pictureInPictureElement)") == "true null"
    ways = [
        ("exitPictureInPicture()", by_script),
        ("Escape", lambda: x11.key(wid, "Escape")),
        ("double-click", lambda: x11.xdotool(
            "mousemove", "--window", wid, "--sync", 200, 150,
            "click", "--repeat", "2", "--delay", "80", 1)),
        ("close", lambda: x11.request_close(wid)),
        ("key", lambda: x11.key(wid, PIP_KEY)),
    ]
    for way, leave in ways:
        if way == "key":
            # The key takes the playing video there too.
            x11.key(wid, PIP_KEY)
            wait_for(lambda: client.devtools.evaluate(
                page, "document.pictureInPictureElement !== null"), 20,
                "the key's picture-in-picture")
        else:
            assert client.devtools.evaluate(page, REQUEST,
                                            user_gesture=True) == \
                "opened 400x300", way
        wait_small(x11, client, wid, page, f"small before {way}")
        # The page plays on, and hears picture-in-picture, not fullscreen.
        assert state(client, page) == {
            "element": "VIDEO", "fullscreen": None, "playing": True,
            "heard": ["enterpictureinpicture window"]}, way
        leave()
        wait_back(x11, wid, before, f"back by {way}")
        wait_for(lambda: state(client, page)["element"] is None, 10,
                 f"the page out of picture-in-picture by {way}")
        # A double-click's first click is play/pause to Chromium's controls
        # of a fullscreen video; the page undoes it, but not in time on a
        # loaded machine.
        if way != "double-click":
            assert client.devtools.evaluate(
                page, "!document.querySelector('video').paused") is True, way

    # The window's close closes again once it is the full window.
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.openbox
@pytest.mark.parametrize("mode", MODES)
def test_maximized_window_comes_back_and_small_place_is_never_saved(
        mode, launch, x11, player, tmp_path):
    profile = f"--cache-path={tmp_path / 'profile'}"
    client, wid, page = start(launch, x11, player, profile, *mode)
    before = settled(x11, wid, (800, 600))
    x11.request_wm_state(wid, MAXIMIZED[0], True, also=MAXIMIZED[1])
    wait_for(lambda: set(MAXIMIZED) <= x11.net_wm_state(wid), 20,
             "the window maximized")
    maximized = settled(x11, wid)

    assert client.devtools.evaluate(page, REQUEST, user_gesture=True) == \
        "opened 400x300"
    wait_small(x11, client, wid, page, "small from maximized", wm=True)
    assert not set(MAXIMIZED) & x11.net_wm_state(wid)
    x11.key(wid, "Escape")
    wait_back(x11, wid, maximized, "maximized again", MAXIMIZED)
    wait_for(lambda: client.devtools.evaluate(
        page, "document.pictureInPictureElement === null"), 10,
        "the page out of picture-in-picture")

    # Ended while small (the client's own quit key): the next start has the
    # full window's place.
    assert client.devtools.evaluate(page, REQUEST, user_gesture=True) == \
        "opened 400x300"
    wait_small(x11, client, wid, page, "small again", wm=True)
    x11.key(wid, "ctrl+q")
    expect_clean_exit(client)
    client, wid, page = start(launch, x11, player, profile, *mode)
    wait_for(lambda: set(MAXIMIZED) <= x11.net_wm_state(wid), 20,
             "the window maximized on the next start")
    x11.request_wm_state(wid, MAXIMIZED[0], False, also=MAXIMIZED[1])
    assert settled(x11, wid, (800, 600)) == before
    x11.request_close(wid)
    expect_clean_exit(client)


FRAME = """<!doctype html><video src=/clip.mp4 muted></video><script>
const v = document.querySelector('video');
v.onloadedmetadata = () => (v.requestPictureInPicture ?
    v.requestPictureInPicture().then(() => 'opened', e => e.name) :
    Promise.resolve('absent')).then(request => parent.postMessage(
        'enabled ' + (document.pictureInPictureEnabled === true) + ' ' +
        request, '*'));
</script>"""


def test_frame_of_another_site_gets_none(launch, x11, server, clip):
    server.pages["/clip.mp4"] = (200, {"Content-Type": "video/mp4"}, clip)
    server.pages["/frame.html"] = (200, {"Content-Type": "text/html"}, FRAME)
    frame = f"http://localhost:{server.port}/frame.html"
    server.pages["/host.html"] = html(
        "Host", f"<iframe src='{frame}'></iframe>",
        "onmessage = e => document.title = e.data;")
    client = launch(f"--url={server.url('/host.html')}")
    # Chromium 102 has no API there; 134 says it is not enabled.
    wait_for(lambda: (x11.find(client.pid, "enabled false absent") or
                      x11.find(client.pid, "enabled false NotSupportedError")),
             20, "the frame's answer")
    [wid] = x11.windows(client.pid)
    x11.request_close(wid)
    expect_clean_exit(client)
