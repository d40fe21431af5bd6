"""A player's page on the desktop: picture-in-picture is offered as the
client's own small window, the desktop's media controls see one player,
the client's, under its name and desktop entry with the page's own
metadata and artwork (as a picture of the client's, never the page's
address), reach the page with their actions and lose the player when
nothing plays any more; and the keyboard's play key reaches the page as
Chromium sends it."""

import json
import os
import pathlib
import re
import stat
import struct
import subprocess
import threading
import urllib.parse
import zlib

import pytest

from harness.checks import (browser_windows, click_when_drawn,
                            expect_clean_exit)
from harness.media import make_clip
from harness.session_bus import SessionBus
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")

# The installed desktop entry (resources/reelhaven.desktop), by the name
# the desktop knows it under.
DESKTOP_ENTRY = pathlib.Path(__file__).resolve().parents[2].joinpath(
    "resources", "reelhaven.desktop").stem
MPRIS = "org.mpris.MediaPlayer2"
MPRIS_PLAYER = "org.mpris.MediaPlayer2.Player"
ART_SITE = "art.example"
RESOLVE_ART_SITE = f"--host-resolver-rules=MAP {ART_SITE} 127.0.0.1"
# The page's own artwork: 300x200, drawn for the desktop at 256x171.
ARTWORK = "[{src: '/art.png', sizes: '300x200', type: 'image/png'}]"
ART_COLOUR = (200, 40, 60)
OTHER_COLOUR = (20, 160, 90)


def player_page(artwork=ARTWORK):
    """The caption appears once the page's script has run. The page
    handles "nexttrack" itself and leaves play and pause to the browser."""
    return ("<!doctype html>"
            "<script>navigator.mediaSession.metadata = new MediaMetadata({"
            "title: 'Evening Film', artist: 'Some Director', "
            f"album: 'Autumn Season', artwork: {artwork}}});"
            "var heard = [];"
            "navigator.mediaSession.setActionHandler('nexttrack', "
            "e => heard.push(e.action));"
            "addEventListener('keydown', e => document.title = "
            "'key [' + e.key + '] ' + e.code);</script>"
            "<title>Player</title><p>Evening Film</p>"
            "<video src=/clip.mp4 loop></video>")


def png(width, height, colour):
    """A PNG of one colour."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data)))
    row = b"\0" + bytes(colour) * width
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0,
                                       0)) +
            chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def png_size_and_colour(data):
    """(width, height) of a PNG, and the colour of its first pixel (which
    no row filter changes)."""
    assert data.startswith(b"\x89PNG\r\n\x1a\n"), data[:16]
    at, idat, size = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            size = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    return size, tuple(zlib.decompress(idat)[1:4])


class MediaControls:
    """What the desktop's media controls see of the session bus."""

    def __init__(self, bus):
        self.bus = bus

    def players(self):
        return [n for n in self.bus.names() if n.startswith(MPRIS + ".")]

    def wait_player(self):
        [name] = wait_for(self.players, 20,
                          "the page's player on the session bus")
        return name

    def get(self, name, interface, prop):
        return self.bus.call(name, "/org/mpris/MediaPlayer2",
                             "org.freedesktop.DBus.Properties.Get",
                             interface, prop)

    def press(self, name, method):
        assert self.bus.call(name, "/org/mpris/MediaPlayer2",
                             f"{MPRIS_PLAYER}.{method}") == "()"

    def wait_status(self, name, status):
        wait_for(lambda: self.get(name, MPRIS_PLAYER, "PlaybackStatus") ==
                 f"(<'{status}'>,)", 10, f"the player {status}")

    def wait_artwork(self, name):
        """The metadata once it has artwork, and the artwork's file."""
        def with_art():
            metadata = self.get(name, MPRIS_PLAYER, "Metadata") or ""
            match = re.search(r"'mpris:artUrl': <'([^']*)'>", metadata)
            return match and (metadata, match.group(1))
        metadata, url = wait_for(with_art, 20, "the page's artwork")
        parts = urllib.parse.urlsplit(url)
        assert parts.scheme == "file", url
        return metadata, urllib.parse.unquote(parts.path)


@pytest.fixture(scope="module")
def clip(tmp_path_factory):
    """Long enough to be a player's content: Chromium leaves media shorter
    than five seconds out of the desktop's media controls."""
    path = tmp_path_factory.mktemp("clip") / "clip.mp4"
    return make_clip(str(path), 440, seconds=8)


@pytest.fixture
def player(server, clip):
    server.pages["/"] = (200, {"Content-Type": "text/html"}, player_page())
    server.pages["/clip.mp4"] = (200, {"Content-Type": "video/mp4"}, clip)
    server.pages["/art.png"] = (200, {"Content-Type": "image/png"},
                                png(300, 200, ART_COLOUR))
    return server.url("/")


@pytest.fixture
def controls(tmp_path):
    bus = SessionBus(str(tmp_path))
    yield MediaControls(bus)
    bus.stop()


def start_playing(launch, x11, player, controls, *switches):
    """A client whose page plays; its window, page and player."""
    client = launch(f"--url={player}", *switches, devtools=True,
                    env=controls.bus.env)
    [wid] = browser_windows(x11, client, "Player")
    page = client.devtools.wait_page_url(player)
    assert client.devtools.evaluate(
        page, "document.querySelector('video').play().then(() => 'ok')",
        user_gesture=True) == "ok"
    return client, wid, page, controls.wait_player()


# What a player library asks before it draws its picture-in-picture
# button (test_picture_in_picture.py follows a click on it).
PIP_STATE = """JSON.stringify({
  enabled: document.pictureInPictureEnabled === true,
  element: String(document.pictureInPictureElement),
  request: typeof document.querySelector('video').requestPictureInPicture,
  serial: 'serial' in navigator})"""


@pytest.mark.parametrize("mode,switches,serial", [
    pytest.param(NATIVE.values[0], (), True, id="native"),
    pytest.param(VIEWS.values[0], (), True, id="views"),
    # Blink features the user switches off stay off beside it.
    pytest.param((), ("--disable-blink-features=Serial",), False,
                 id="user-feature-list"),
])
def test_picture_in_picture_is_offered_as_the_clients_own(
        mode, switches, serial, launch, player, x11):
    client = launch(f"--url={player}", *mode, *switches, devtools=True)
    browser_windows(x11, client, "Player")
    page = client.devtools.wait_page_url(player)
    state = json.loads(client.devtools.evaluate(page, PIP_STATE))
    # The same on every release: the client's small window stands for
    # Chromium's picture-in-picture window.
    assert state == {"enabled": True, "element": "null",
                     "request": "function", "serial": serial}


@pytest.mark.parametrize("mode", [
    NATIVE, VIEWS,
    # Chromium's features that the user switches off stay off beside its
    # player.
    pytest.param(("--disable-features=BackForwardCache",),
                 id="user-feature-list"),
])
def test_desktop_player_is_the_clients_and_controls_the_page(
        mode, launch, player, x11, controls):
    client, wid, page, name = start_playing(launch, x11, player, controls,
                                            *mode)
    assert controls.get(name, MPRIS, "Identity") == "(<'Reelhaven'>,)"
    assert controls.get(name, MPRIS, "DesktopEntry") == \
        f"(<'{DESKTOP_ENTRY}'>,)"
    metadata, art = controls.wait_artwork(name)
    assert "'xesam:title': <'Evening Film'>" in metadata
    assert "'xesam:artist': <['Some Director']>" in metadata
    assert "'xesam:album': <'Autumn Season'>" in metadata
    # The page's picture, drawn by the client into a folder of its own.
    with open(art, "rb") as f:
        assert png_size_and_colour(f.read()) == ((256, 171), ART_COLOUR)
    folder = os.stat(os.path.dirname(art))
    assert (folder.st_uid, stat.S_IMODE(folder.st_mode)) == \
        (os.stat(f"/proc/{client.pid}").st_uid, 0o700)
    controls.wait_status(name, "Playing")

    # The desktop's buttons reach the page: play and pause on its video,
    # which the page left to the browser; "next" to the page's handler.
    def paused():
        return client.devtools.evaluate(
            page, "String(document.querySelector('video').paused)")
    # The page's own pause shows as the desktop's.
    client.devtools.evaluate(page, "document.querySelector('video').pause()"
                             ", 'paused'")
    controls.wait_status(name, "Paused")
    for method, now, status in [("Play", "false", "Playing"),
                                ("Pause", "true", "Paused"),
                                ("PlayPause", "false", "Playing"),
                                ("PlayPause", "true", "Paused"),
                                ("Play", "false", "Playing")]:
        controls.press(name, method)
        wait_for(lambda: paused() == now, 10, f"the video after {method}")
        controls.wait_status(name, status)
    assert controls.get(name, MPRIS_PLAYER, "CanGoNext") == "(<true>,)"
    assert controls.get(name, MPRIS_PLAYER, "CanGoPrevious") == "(<false>,)"
    controls.press(name, "Next")
    wait_for(lambda: client.devtools.evaluate(page, "heard.join()") ==
             "nexttrack", 10, "the page's own handler of 'next'")
    # One player all along: Chromium's own never came.
    assert controls.players() == [name]

    x11.request_close(wid)
    wait_for(lambda: not controls.players(), 20, "the player gone")
    expect_clean_exit(client)
    assert not os.path.exists(art)


@pytest.mark.parametrize("end", ["stop", "element-gone", "navigation",
                                 "killed"])
def test_desktop_player_goes_when_nothing_plays(
        end, launch, player, x11, controls, server):
    server.pages["/next"] = (200, {}, "<!doctype html><title>Next</title>")
    client, wid, page, name = start_playing(launch, x11, player, controls)
    controls.wait_status(name, "Playing")
    if end == "stop":
        controls.press(name, "Stop")
    elif end == "element-gone":
        client.devtools.evaluate(page, "document.querySelector('video')"
                                 ".remove(), 'gone'")
    elif end == "navigation":
        client.devtools.evaluate(page, "location.href = '/next', 'away'")
    else:
        client.kill()
    wait_for(lambda: not controls.players(), 20, "the player gone")
    if end == "stop":
        assert client.devtools.evaluate(
            page, "String(document.querySelector('video').paused)") == "true"


@pytest.mark.parametrize("artwork,served,expected", [
    # Another site's picture that it lets pages read (CORS).
    pytest.param(f"[{{src: 'http://{ART_SITE}:PORT/open.png'}}]",
                 {"Access-Control-Allow-Origin": "*"},
                 ((96, 96), OTHER_COLOUR), id="other-site-open"),
    # The preferred pictures cannot be read as the page would read them
    # (another site's without CORS; a local file): the next one is drawn.
    pytest.param(f"[{{src: 'http://{ART_SITE}:PORT/closed.png', "
                 "sizes: '512x512'}, {src: 'file:///etc/hostname', "
                 "sizes: '256x256'}, {src: '/art.png', sizes: '96x96'}]",
                 {}, ((256, 171), ART_COLOUR), id="unreadable-skipped"),
])
def test_desktop_gets_artwork_as_read_by_the_page(
        artwork, served, expected, launch, player, x11, controls, server):
    artwork = artwork.replace("PORT", str(server.port))
    server.pages["/"] = (200, {}, player_page(artwork))
    other = (200, {"Content-Type": "image/png", **served},
             png(96, 96, OTHER_COLOUR))
    server.pages["/open.png"] = server.pages["/closed.png"] = other
    client, wid, page, name = start_playing(launch, x11, player, controls,
                                            RESOLVE_ART_SITE)
    _, art = controls.wait_artwork(name)
    with open(art, "rb") as f:
        assert png_size_and_colour(f.read()) == expected


@pytest.mark.parametrize("mode", [NATIVE, VIEWS])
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


# A page that follows seeking itself: its handlers move the video and
# tell the browser where it is now (setPositionState), as players do.
# The clip comes as a blob, which is seekable whatever the server does
# with ranges; the caption says once it is the video's.
SEEKABLE_VIDEO = (
    "<!doctype html><title>Loading</title><video loop></video><script>"
    "fetch('/clip.mp4').then(r => r.blob()).then(b => {"
    " document.querySelector('video').src = URL.createObjectURL(b);"
    " document.title = 'Player'; });</script>")
SEEKING_PAGE = SEEKABLE_VIDEO + (
    "<script>var heard = [], v = document.querySelector('video');"
    "function told() { navigator.mediaSession.setPositionState("
    "{duration: v.duration, position: v.currentTime, playbackRate: 1}); }"
    "v.onloadedmetadata = told;"
    "navigator.mediaSession.setActionHandler('seekto', e => {"
    " heard.push('seekto ' + e.seekTime); v.currentTime = e.seekTime;"
    " told(); });"
    "navigator.mediaSession.setActionHandler('seekforward', e => {"
    " heard.push('seekforward ' + e.seekOffset);"
    " v.currentTime += e.seekOffset; told(); });"
    "navigator.mediaSession.setActionHandler('nexttrack', "
    "e => heard.push(e.action));</script>")
BARE_PAGE = SEEKABLE_VIDEO
TRACK = "TRACK"
# (method, arguments, where the film is then in seconds; None: the call
# does nothing). The clip is 8 seconds long.
SEEKS = [
    ("SetPosition", (TRACK, 5_000_000), 5),
    ("Seek", (-2_000_000,), 3),
    ("Seek", (-10_000_000,), 0),  # before the start: the start
    ("SetPosition", ("/org/reelhaven/MediaPlayer2/Stale", 6_000_000), None),
    ("SetPosition", (TRACK, -1_000_000), None),
    ("SetPosition", (TRACK, 9_000_000), None),  # past the end
    ("Seek", (20_000_000,), None),  # past the end: Next where there is one
    ("Seek", (2_000_000,), 2),
]


class SeekedSignals:
    """The player's Seeked signals as a desktop hears them (gdbus monitor),
    in microseconds, in order."""

    def __init__(self, bus, name):
        self.values = []
        monitor = bus.start(["gdbus", "monitor", "--session", "--dest", name,
                             "--object-path", "/org/mpris/MediaPlayer2"],
                            stdout=subprocess.PIPE)

        self.listening = threading.Event()

        def read():
            for line in monitor.stdout:
                # Said once the name's owner is known, which gdbus asks
                # after its match rule: the signals are heard from then on.
                if b"is owned by" in line:
                    self.listening.set()
                match = re.search(rb"\.Seeked \(int64 (-?\d+),\)", line)
                if match:
                    self.values.append(int(match.group(1)))
        threading.Thread(target=read, daemon=True).start()


def microseconds(reply):
    match = re.search(r"(-?\d+)>,\)$", reply or "")
    return match and int(match.group(1))


@pytest.mark.parametrize("page_html,handled", [
    pytest.param(SEEKING_PAGE, True, id="page-session"),
    pytest.param(BARE_PAGE, False, id="bare-video"),
])
def test_desktop_seeks_the_film_and_hears_its_position(
        page_html, handled, launch, player, x11, controls, server):
    server.pages["/"] = (200, {"Content-Type": "text/html"}, page_html)
    client, wid, page, name = start_playing(launch, x11, player, controls)
    client.devtools.evaluate(page, "document.querySelector('video').pause()"
                             ", 'paused'")
    controls.wait_status(name, "Paused")
    wait_for(lambda: controls.get(name, MPRIS_PLAYER, "CanSeek") ==
             "(<true>,)", 10, "the player to offer seeking")
    metadata = controls.get(name, MPRIS_PLAYER, "Metadata")
    track = re.search(r"'mpris:trackid': <objectpath '([^']*)'>",
                      metadata).group(1)
    signals = SeekedSignals(controls.bus, name)
    assert signals.listening.wait(10), "the Seeked signals heard"

    def film():
        return float(client.devtools.evaluate(
            page, "String(document.querySelector('video').currentTime)"))
    expected_signals = []
    for method, arguments, seconds in SEEKS:
        # In GVariant's text, which also keeps a negative number from
        # reading as an option of gdbus.
        arguments = [f"int64 {a}" if isinstance(a, int) else
                     f"objectpath '{track if a == TRACK else a}'"
                     for a in arguments]
        assert controls.bus.call(name, "/org/mpris/MediaPlayer2",
                                 f"{MPRIS_PLAYER}.{method}",
                                 *arguments) == "()", method
        if seconds is None:
            continue
        step = f"{method}{tuple(arguments)}"
        wait_for(lambda: abs(film() - seconds) < 0.3, 10, f"the film {step}")
        wait_for(lambda: abs(microseconds(controls.get(
            name, MPRIS_PLAYER, "Position")) - seconds * 1e6) < 300_000, 10,
            f"Position after {step}")
        expected_signals.append(seconds)
        wait_for(lambda: len(signals.values) >= len(expected_signals), 10,
                 f"Seeked after {step}")
    # One signal for each seek made, none for those refused.
    assert [round(v / 1e6) for v in signals.values] == expected_signals
    heard = client.devtools.evaluate(page, "String(window.heard)")
    if handled:
        assert heard == ("seekto 5,seekto 3,seekto 0,nexttrack,"
                         "seekforward 2")
    else:
        assert heard == "undefined"
