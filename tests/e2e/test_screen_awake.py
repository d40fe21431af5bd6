"""The screen stays on while a film plays: the X server's own screensaver
(set here to blank after 5 s without input) stays off while Chromium keeps
a wake lock for the page, and comes back once the lock ends, whichever
way it ends: a pause, a navigation, the window closing, or the client
ending by a signal or a crash."""

import os
import signal
import subprocess
import time

import pytest

from harness import process_tree
from harness.checks import browser_windows, expect_clean_exit
from harness.media import make_clip
from harness.screen_saver import ScreenSaverService, XScreenSaver
from harness.session_bus import SessionBus
from harness.waiting import wait_for

MODES = [pytest.param((), id="native"), pytest.param(("--use-views",),
                                                     id="views")]
SAVER_S = 5
# The screensaver comes back at most SAVER_S after the lock ends (its
# timer restarts then); the rest is room for a loaded machine.
BACK_ON_S = SAVER_S + 3

PLAYER = ("<!doctype html><title>Player</title>"
          "<video src=/clip.mp4 loop muted></video>"
          "<audio src=/tone.m4a loop></audio>")


@pytest.fixture(scope="module")
def clips(tmp_path_factory):
    folder = tmp_path_factory.mktemp("clips")
    video = make_clip(str(folder / "clip.mp4"), 440, seconds=4)
    audio = folder / "tone.m4a"
    subprocess.run(
        ["ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
         "-i", str(folder / "clip.mp4"), "-vn", "-c:a", "copy", str(audio)],
        check=True, timeout=60, stdin=subprocess.DEVNULL)
    return video, audio.read_bytes()


@pytest.fixture
def player(server, clips):
    server.pages["/"] = (200, {"Content-Type": "text/html"}, PLAYER)
    server.pages["/other.html"] = (
        200, {"Content-Type": "text/html"}, "<title>Other</title>")
    server.pages["/clip.mp4"] = (200, {"Content-Type": "video/mp4"},
                                 clips[0])
    server.pages["/tone.m4a"] = (200, {"Content-Type": "audio/mp4"},
                                 clips[1])
    return server.url("/")


def play(client, page, selector="video"):
    """Starts the element and waits until its time runs."""
    assert client.devtools.evaluate(
        page, f"document.querySelector('{selector}').play().then(() => 'ok')",
        user_gesture=True) == "ok"
    wait_for(lambda: client.devtools.evaluate(
        page, f"document.querySelector('{selector}').currentTime > 0.2"),
        20, f"the {selector} to play")


def reset_idle(x11):
    """Starts the X server's idle time afresh, as input would, without
    sending the page any."""
    subprocess.run(["xset", "s", "reset"],
                   env=dict(os.environ, DISPLAY=x11.display_name),
                   check=True, timeout=10)


def watch_stays_off(saver, seconds):
    """Fails if the screensaver comes on within `seconds` from now."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        assert not saver.on(), (
            f"the screensaver came on after {saver.idle():.1f} s idle")
        time.sleep(0.2)


def start_film(launch, x11, player, *args, env=None):
    saver = XScreenSaver(x11, SAVER_S)
    client = launch(f"--url={player}", *args, devtools=True, env=env)
    [wid] = browser_windows(x11, client, "Player")
    page = client.devtools.wait_page_url(player)
    play(client, page)
    reset_idle(x11)
    return saver, client, wid, page


@pytest.mark.parametrize("mode", MODES)
def test_film_keeps_x_screensaver_off_until_paused(mode, launch, x11,
                                                   player):
    saver, client, wid, page = start_film(launch, x11, player, *mode)

    watch_stays_off(saver, 2 * SAVER_S)
    # No input reached the server meanwhile, and the film went on.
    assert saver.idle() >= 2 * SAVER_S
    assert client.devtools.evaluate(
        page, "document.querySelector('video').paused") is False

    client.devtools.evaluate(page, "document.querySelector('video').pause()")
    paused = time.monotonic()
    saver.wait_on(BACK_ON_S)
    print(f"screensaver back on {time.monotonic() - paused:.1f} s after "
          "the pause")

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("how", ["navigation", "window-closed", "sigterm",
                                 "sigkill", "renderer-killed"])
def test_x_screensaver_comes_back_however_the_lock_ends(how, launch, x11,
                                                        player, server):
    saver, client, wid, page = start_film(launch, x11, player)
    # Held: idle past the screensaver's time, and still off.
    wait_for(lambda: saver.idle() > SAVER_S + 1, 2 * SAVER_S,
             "idle time past the screensaver's")
    assert not saver.on()

    if how == "navigation":
        client.devtools.evaluate(page, "location.href = '/other.html'")
        x11.wait_caption(wid, "Other")
    elif how == "window-closed":
        x11.request_close(wid)
        expect_clean_exit(client)
    elif how == "sigterm":
        os.kill(client.pid, signal.SIGTERM)
        assert client.wait_exit() == 0
    elif how == "sigkill":
        os.kill(client.pid, signal.SIGKILL)
        client.wait_exit()
    else:
        victims = process_tree.renderers(client.pid)
        assert victims, "no renderer process found"
        for pid in victims:
            os.kill(pid, signal.SIGKILL)
    saver.wait_on(BACK_ON_S)


@pytest.mark.parametrize("element,locks", [
    pytest.param("video", True, id="muted-video"),
    # Sound alone keeps the system up, not the screen.
    pytest.param("audio", False, id="audio-only"),
])
def test_desktop_and_x_screensaver_follow_a_playing_film(element, locks,
                                                         launch, x11, player,
                                                         tmp_path):
    # Chromium 102 asks the desktop itself; with Chromium 134 the client
    # does. Either way the desktop hears one inhibit and its end.
    bus = SessionBus(str(tmp_path))
    service = ScreenSaverService(bus.address)
    try:
        saver = XScreenSaver(x11, SAVER_S)
        client = launch(f"--url={player}", devtools=True, env=bus.env)
        [wid] = browser_windows(x11, client, "Player")
        page = client.devtools.wait_page_url(player)
        play(client, page, element)
        reset_idle(x11)
        if locks:
            wait_for(service.holding, 10, "the desktop's inhibit")
            watch_stays_off(saver, SAVER_S + 2)
            client.devtools.evaluate(
                page, f"document.querySelector('{element}').pause()")
            wait_for(lambda: not service.holding(), 10,
                     "the desktop's inhibit to end")
        saver.wait_on(BACK_ON_S)
        assert service.holding() is False
        assert [c[0] for c in service.calls] == (
            ["Inhibit", "UnInhibit"] if locks else [])
        x11.request_close(wid)
        expect_clean_exit(client)
    finally:
        service.stop()
        bus.stop()


# What a player does to keep the screen on; the page keeps the sentinel.
REQUEST_LOCK = """(async () => {
  try {
    window.lock = await navigator.wakeLock.request('screen');
    lock.onrelease = () => window.releaseHeard = true;
    return ['granted', lock.type, lock.released,
            lock instanceof WakeLockSentinel].join(' ');
  } catch (e) {
    return 'refused ' + e.name;
  }
})()"""
# A frame of another site (localhost is not 127.0.0.1's site, and is a
# secure context, so it has the API) asks from inside the trusted page.
FRAME_REQUEST = """<!doctype html><script>
navigator.wakeLock.request('screen').then(
    () => parent.postMessage('granted', '*'),
    e => parent.postMessage('refused ' + e.name, '*'));
</script>"""


# Each mode with one of the desktop's two services.
@pytest.mark.parametrize("mode,gnome", [
    pytest.param((), False, id="native-freedesktop"),
    pytest.param(("--use-views",), True, id="views-gnome"),
])
def test_screen_wake_lock_keeps_the_screen_on_on_trusted_site(
        mode, gnome, launch, x11, server, tmp_path):
    url = server.url("/lock.html")
    server.pages["/lock.html"] = (200, {"Content-Type": "text/html"},
                                  "<!doctype html><title>Locker</title>")
    bus = SessionBus(str(tmp_path))
    service = ScreenSaverService(bus.address, gnome=gnome)
    try:
        saver = XScreenSaver(x11, SAVER_S)
        client = launch(*mode, f"--url={url}", devtools=True, env=bus.env)
        [wid] = browser_windows(x11, client, "Locker")
        page = client.devtools.wait_page_url(url)

        assert client.devtools.evaluate(page, REQUEST_LOCK) == \
            "granted screen false true"
        wait_for(service.holding, 10, "the desktop's inhibit")
        reset_idle(x11)
        watch_stays_off(saver, SAVER_S + 2)

        assert client.devtools.evaluate(
            page, "lock.release().then(() => [lock.released, "
                  "window.releaseHeard === true].join(' '))") == "true true"
        wait_for(lambda: not service.holding(), 10,
                 "the desktop's inhibit to end")
        saver.wait_on(BACK_ON_S)
        assert [c[0] for c in service.calls] == ["Inhibit", "UnInhibit"]
        if gnome:
            # "Idle" only: the screen stays on, nothing else is held up.
            assert service.calls[0][2].endswith("(flags 8)")

        x11.request_close(wid)
        expect_clean_exit(client)
    finally:
        service.stop()
        bus.stop()


def test_screen_wake_lock_is_refused_to_another_site(launch, x11, server):
    server.pages["/frame.html"] = (200, {"Content-Type": "text/html"},
                                   FRAME_REQUEST)
    frame = f"http://localhost:{server.port}/frame.html"
    server.pages["/host.html"] = (
        200, {"Content-Type": "text/html"},
        "<!doctype html><title>Host</title><script>"
        "onmessage = e => document.title = e.data;</script>"
        f"<iframe allow='screen-wake-lock' src='{frame}'></iframe>")
    client = launch(f"--url={server.url('/host.html')}")
    # The frame may answer before the page's own title is ever seen.
    [wid] = browser_windows(x11, client, "refused NotAllowedError")

    x11.request_close(wid)
    expect_clean_exit(client)
