"""A player's page on the desktop: picture-in-picture is not offered (the
engine has no window for it), the desktop's media controls see the
playing page under the client's name with the page's own metadata, and
the keyboard's play key reaches the page as Chromium sends it."""

import json

import pytest

from harness.checks import (browser_windows, click_when_drawn,
                            expect_clean_exit)
from harness.engine import open_on_qt68, qt_webengine
from harness.media import make_clip
from harness.session_bus import SessionBus
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")

# The caption appears once the page's script has run.
PLAYER = ("<!doctype html>"
          "<script>navigator.mediaSession.metadata = new MediaMetadata({"
          "title: 'Evening Film', artist: 'Some Director'});"
          "addEventListener('keydown', e => document.title = "
          "'key [' + e.key + '] ' + e.code);</script>"
          "<title>Player</title><p>Evening Film</p>"
          "<video src=/clip.mp4 loop></video>")
# What a player library asks before it draws its picture-in-picture
# button, and what a click on such a button would get.
PIP_STATE = """(async () => {
  const v = document.querySelector('video');
  let request = 'absent';
  if (v.requestPictureInPicture)
    request = await v.requestPictureInPicture().then(
        () => 'opened', e => 'rejected: ' + e.name);
  return JSON.stringify({
    enabled: document.pictureInPictureEnabled === true,
    element: document.pictureInPictureElement === undefined ? 'absent' :
             String(document.pictureInPictureElement),
    request,
    serial: 'serial' in navigator});
})()"""


@pytest.fixture(scope="module")
def clip(tmp_path_factory):
    """Long enough to be a player's content: Chromium leaves media shorter
    than five seconds out of the desktop's media controls."""
    path = tmp_path_factory.mktemp("clip") / "clip.mp4"
    return make_clip(str(path), 440, seconds=8)


@pytest.fixture
def player(server, clip):
    server.pages["/"] = (200, {"Content-Type": "text/html"}, PLAYER)
    server.pages["/clip.mp4"] = (200, {"Content-Type": "video/mp4"}, clip)
    return server.url("/")


@pytest.mark.parametrize("mode,switches,serial", [
    pytest.param(NATIVE.values[0], (), True, id="native"),
    pytest.param(VIEWS.values[0], (), True, id="views"),
    # Blink features the user switches off stay off beside it.
    pytest.param((), ("--disable-blink-features=Serial",), False,
                 id="user-feature-list"),
])
def test_picture_in_picture_is_not_offered(
        mode, switches, serial, launch, player, x11):
    client = launch(f"--url={player}", *mode, *switches, devtools=True)
    browser_windows(x11, client, "Player")
    page = client.devtools.wait_page_url(player)
    state = json.loads(client.devtools.evaluate(page, PIP_STATE,
                                                user_gesture=True))
    if qt_webengine() and qt_webengine() >= (6, 8):
        # Chromium 134 keeps the API whatever Blink's feature list says;
        # pages are told that picture-in-picture is not enabled, which is
        # what players ask before they draw its button.
        assert state == {"enabled": False, "element": "null",
                         "request": "rejected: NotSupportedError",
                         "serial": serial}
    else:
        assert state == {"enabled": False, "element": "absent",
                         "request": "absent", "serial": serial}


def test_playing_page_is_named_after_the_client_on_the_desktop(
        launch, player, x11, tmp_path):
    bus = SessionBus(str(tmp_path))
    try:
        client = launch(f"--url={player}", devtools=True, env=bus.env)
        browser_windows(x11, client, "Player")
        page = client.devtools.wait_page_url(player)
        assert client.devtools.evaluate(
            page, "document.querySelector('video').play().then(() => 'ok')",
            user_gesture=True) == "ok"
        [player_name] = wait_for(
            lambda: [n for n in bus.names()
                     if n.startswith("org.mpris.MediaPlayer2.")], 20,
            "the page's player on the session bus")

        def get(interface, name):
            return bus.call(player_name, "/org/mpris/MediaPlayer2",
                            "org.freedesktop.DBus.Properties.Get",
                            interface, name)
        assert get("org.mpris.MediaPlayer2", "Identity") == "(<'Reelhaven'>,)"
        metadata = wait_for(
            lambda: (lambda m: m if m and "Evening Film" in m else None)(
                get("org.mpris.MediaPlayer2.Player", "Metadata")), 10,
            "the page's metadata")
        assert "'xesam:title': <'Evening Film'>" in metadata
        assert "'xesam:artist': <['Some Director']>" in metadata
    finally:
        bus.stop()


@pytest.mark.parametrize("mode", [
    NATIVE,
    pytest.param(*VIEWS.values, id="views", marks=open_on_qt68(
        "on Qt WebEngine 6.10 a views window's page does not get the play "
        "key before it is clicked; not yet examined")),
])
def test_play_key_reaches_the_page_as_play_pause(mode, launch, player, x11):
    client = launch(f"--url={player}", *mode, devtools=True)
    [wid] = browser_windows(x11, client, "Player")
    # A viewer's evening starts with a click into the page, which puts the
    # keyboard focus there in either window mode.
    click_when_drawn(client, x11, wid, player, 40, 12, lambda: True,
                     "the click into the page")
    x11.key(wid, "XF86AudioPlay")
    x11.wait_wm_names(wid, "key [MediaPlayPause] MediaPlayPause")
    # Other keys are as they were.
    x11.key(wid, "space")
    x11.wait_wm_names(wid, "key [ ] Space")

    x11.request_close(wid)
    expect_clean_exit(client)
