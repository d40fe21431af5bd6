"""The client on a Wayland desktop: a headless sway with no XWayland, read
through its IPC. What a desktop shows of it: which window system it runs
on, captions, the name the desktop knows it by, fullscreen, popups, boxes,
a second start, and the screen kept on while a film plays."""

import os
import subprocess

import pytest

from harness.checks import html, shown_address
from harness.screen_saver import ScreenSaverService
from harness.session_bus import SessionBus
from harness.waiting import wait_for
from harness.wayland_token import activation_token
# The film and its player page, as the X11 cases have them.
from test_screen_awake import clips, play, player  # noqa: F401

MODES = [pytest.param([], id="native"), pytest.param(["--use-views"],
                                                     id="views")]

# Keys the pages below answer: each sets the page's title, so that the
# caption says the key arrived.
KEYS = """
document.addEventListener('keydown', e => {
  if (e.key === 't') document.title = 'Typed \u00e9 \U0001F600';
  if (e.key === 'u') location.href = '/untitled';
  if (e.key === 'f') document.body.requestFullscreen();
  if (e.key === 'p') window.open('/popup', '_blank', 'width=400,height=300');
  if (e.key === 'a') { alert('Stop'); document.title = 'After alert'; }
});
document.addEventListener('fullscreenchange', () => {
  document.title = document.fullscreenElement ? 'Full' : 'Not full';
});
"""


def page(title):
    return html(title, "<p>page</p>", KEYS)


def one_window(sway, client, name, timeout=40):
    [window] = sway.wait_windows(client.pid, [name], timeout=timeout)
    return window


@pytest.mark.parametrize("mode", MODES)
def test_native_wayland_window_named_after_its_page(mode, wayland_launch,
                                                    sway, server):
    server.pages["/a"] = page("First")
    server.pages["/untitled"] = (200, {}, "<p>no title</p>")
    client = wayland_launch(*mode, f"--url={server.url('/a')}")
    window = one_window(sway, client, "First")
    # A Wayland client, which the desktop knows by the desktop entry's name.
    assert window["shell"] == "xdg_shell"
    assert window["app_id"] == "reelhaven"
    sway.key("t")
    one_window(sway, client, "Typed \u00e9 \U0001F600")
    # An untitled page is named after its address, by the client's rule.
    sway.key("u")
    one_window(sway, client, shown_address(server.url("/untitled")))


@pytest.mark.parametrize("session,platform,shown_on", [
    pytest.param("wayland", None, "wayland", id="wayland-session"),
    pytest.param("x11", None, "x11", id="x11-session"),
    pytest.param(None, None, "x11", id="unsaid-session"),
    pytest.param("wayland", "xcb", "x11", id="wayland-session-user-says-xcb"),
    pytest.param("x11", "wayland", "wayland", id="x11-session-user-says-wayland"),
])
def test_window_system_is_the_sessions_unless_the_user_names_one(
        session, platform, shown_on, launch, x11, sway, server):
    # Both displays named, as in a Wayland session with XWayland.
    server.pages["/a"] = page("Where")
    env = dict(sway.env())
    if session:
        env["XDG_SESSION_TYPE"] = session
    if platform:
        env["QT_QPA_PLATFORM"] = platform
    client = launch(f"--url={server.url('/a')}", env=env)
    if shown_on == "wayland":
        one_window(sway, client, "Where")
        assert x11.windows(client.pid) == []
    else:
        x11.wait_window_named(client.pid, "Where", timeout=40)
        assert sway.windows(client.pid) == []


def test_unreachable_wayland_display_is_one_line(binary, sway, home, tmp_path):
    missing = os.path.join(sway.runtime, "wayland-9")
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "QTWEBENGINE_", "WAYLAND", "DISPLAY"))}
    env.update(HOME=str(home), WAYLAND_DISPLAY=missing)
    result = subprocess.run([binary, "--url=http://127.0.0.1:9/"], env=env,
                            cwd=tmp_path, capture_output=True, timeout=30,
                            stdin=subprocess.DEVNULL)
    assert result.returncode == 1, result
    assert result.stderr.decode().splitlines() == [
        f'reelhaven: cannot open Wayland display "{missing}" '
        "(No such file or directory)"]


@pytest.mark.parametrize("mode", MODES)
def test_fullscreen_by_f11_and_by_the_page_until_escape(mode, wayland_launch,
                                                        sway, server):
    server.pages["/a"] = page("Screen")
    client = wayland_launch(*mode, f"--url={server.url('/a')}")
    before = one_window(sway, client, "Screen")
    assert before["fullscreen_mode"] == 0
    size = (before["rect"]["width"], before["rect"]["height"])

    def state(mode_wanted, name):
        return sway.wait_window(
            client.pid,
            lambda w: w["fullscreen_mode"] == mode_wanted and w["name"] == name,
            f"{name!r} with fullscreen_mode {mode_wanted}")

    sway.key("F11")
    full = state(1, "Screen")
    assert (full["rect"]["width"], full["rect"]["height"]) == (1280, 800)
    sway.key("F11")
    back = state(0, "Screen")
    assert (back["rect"]["width"], back["rect"]["height"]) == size

    sway.key("f")
    state(1, "Full")
    sway.key("Escape")
    back = state(0, "Not full")
    assert (back["rect"]["width"], back["rect"]["height"]) == size


@pytest.mark.parametrize("mode", MODES)
def test_popup_is_a_window_and_a_box_stands_by_its_own(mode, wayland_launch,
                                                       sway, server):
    server.pages["/a"] = page("Main")
    server.pages["/popup"] = page("Popup")
    client = wayland_launch(*mode, f"--url={server.url('/a')}")
    one_window(sway, client, "Main")
    sway.key("p")
    main, popup = sway.wait_windows(client.pid, ["Main", "Popup"])
    assert popup["shell"] == "xdg_shell" and popup["app_id"] == "reelhaven"
    assert not popup["floating"]

    # The main page's alert: a dialog of the client's, floating over the
    # tiled windows, and no modal box: the popup can still take the focus.
    sway.command(f"[con_id={main['id']}] focus")
    sway.key("a")
    says = f"http://127.0.0.1:{server.port} says"
    box = sway.wait_window(client.pid, lambda w: w["name"] == says,
                           "the main page's alert box")
    assert box["app_id"] == "reelhaven" and box["floating"]
    sway.command(f"[con_id={popup['id']}] focus")
    assert sway.focused()["id"] == popup["id"]
    # The popup's close while the box is up is kept, and done once the
    # box is answered (Chromium's side of every window waits for it).
    sway.command(f"[con_id={popup['id']}] kill")
    sway.command(f"[con_id={box['id']}] focus")
    sway.key("Return")
    sway.wait_windows(client.pid, ["After alert"])


@pytest.mark.parametrize("mode", MODES)
def test_second_start_brings_the_window_forward(mode, wayland_launch, sway,
                                                server, binary, home,
                                                tmp_path):
    server.pages["/a"] = page("Main")
    cache = tmp_path / "profile"
    first = wayland_launch(*mode, f"--url={server.url('/a')}",
                           f"--cache-path={cache}")
    one_window(sway, first, "Main")
    # The user went to another workspace, and starts the client again from
    # the desktop: sway's own launcher (exec) gives what it starts a token
    # (1.10 does; one of its seat, without which it only marks the window
    # urgent), else the token a launcher asks for itself (1.7 gives none).
    sway.command("workspace 2")
    wait_for(lambda: not sway.windows(first.pid)[0]["focused"], 10,
             "the window to lose the focus")
    token = activation_token(sway.wayland_display)
    assert token
    done = tmp_path / "second.code"
    script = tmp_path / "second.sh"
    script.write_text(
        "#!/bin/sh\n"
        f"export XDG_ACTIVATION_TOKEN=\"${{XDG_ACTIVATION_TOKEN:-{token}}}\"\n"
        f"HOME='{home}' XDG_SESSION_TYPE=wayland DISPLAY= '{binary}' "
        f"--cache-path='{cache}' >'{tmp_path}/second.log' 2>&1\n"
        f"echo $? >'{done}.new' && mv '{done}.new' '{done}'\n")
    script.chmod(0o755)
    sway.command(f"exec {script}")
    wait_for(done.exists, 20, "the second start to end")
    assert done.read_text().strip() == "0", (tmp_path / "second.log").read_text()
    sway.wait_window(first.pid, lambda w: w["focused"],
                     "the running client's window to have the focus")


def test_playing_film_keeps_the_desktops_inhibit(wayland_launch, sway,
                                                 player, tmp_path):
    # No X screensaver here: the desktop's service alone, on the session's
    # bus, as on X11.
    bus = SessionBus(str(tmp_path))
    service = ScreenSaverService(bus.address)
    try:
        client = wayland_launch(f"--url={player}", devtools=True,
                                env=bus.env)
        one_window(sway, client, "Player")
        page = client.devtools.wait_page_url(player)
        play(client, page)
        wait_for(service.holding, 10, "the desktop's inhibit")
        client.devtools.evaluate(page, "document.querySelector('video').pause()")
        wait_for(lambda: not service.holding(), 10,
                 "the desktop's inhibit to end")
        assert [c[0] for c in service.calls] == ["Inhibit", "UnInhibit"]
    finally:
        service.stop()
        bus.stop()
