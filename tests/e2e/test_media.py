"""Media seen from outside: a clip's sound reaching the audio output, and
the helper processes Chromium starts for sound and the camera running,
none refused."""

import pytest

from harness import process_tree
from harness.checks import click_when_drawn, expect_clean_exit, html
from harness.media import loud_part, make_clip, record, tone_power
from harness.sound import SoundServer
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")

TONE_HZ = 440
CLIP_SECONDS = 3
REFUSAL = "is for helper processes the browser starts itself"
# Chromium's own switches: fake capture devices, and its test answer "allow"
# to every camera and microphone request (permission questions are not what
# is shown here).
FAKE_CAMERA = ("--use-fake-device-for-media-stream",
               "--use-fake-ui-for-media-stream")

# A click anywhere plays the clip unmuted (and, with `camera`, opens the
# camera and microphone); the page records what happened in `state`.
PLAYER = """
window.state = {};
const v = document.querySelector('video');
document.onclick = () => {
  v.play().then(() => state.play = 'ok', e => state.play = e.name);
  if (window.withCamera)
    navigator.mediaDevices.getUserMedia({video: true, audio: true}).then(
      s => { const c = document.getElementById('camera');
             c.srcObject = s;
             c.onresize = () => state.camera = c.videoWidth + 'x' +
                 c.videoHeight + ' ' + s.getTracks().map(
                     t => t.kind + ':' + t.readyState).sort().join(',');
           },
      e => state.camera = e.name);
};
"""


@pytest.fixture(scope="session")
def clip(tmp_path_factory):
    """The clip's bytes: made here with ffmpeg, not kept in the tree."""
    path = tmp_path_factory.mktemp("clip") / "tone.mp4"
    return make_clip(str(path), TONE_HZ, CLIP_SECONDS)


@pytest.fixture
def sound(tmp_path):
    """A PulseAudio server of the test's own (fresh HOME and
    XDG_RUNTIME_DIR in a temporary folder) whose only sink is a null sink;
    the client is pointed at it with `sound.env`."""
    server = SoundServer(str(tmp_path / "pulse"),
                         str(tmp_path / "pulseaudio.log"))
    yield server
    server.stop()


def serve_player(server, clip, camera=False):
    server.pages["/tone.mp4"] = (200, {"Content-Type": "video/mp4"}, clip)
    body = ('<video src="/tone.mp4" width=320 height=240></video>'
            '<video id=camera autoplay muted width=320 height=240></video>'
            '<div style="position:fixed;inset:0">Play</div>')
    script = ("window.withCamera = true;" if camera else "") + PLAYER
    server.pages["/player.html"] = html("Player", body, script)


def state(client, page):
    return client.devtools.evaluate(
        page, "Object.assign({time: document.querySelector('video')"
              ".currentTime}, state)")


def helpers(client):
    """(type, utility sub-type) of every helper process of the client."""
    found = set()
    for pid in client.descendants():
        switches = process_tree.switches(pid)
        if "type" in switches:
            found.add((switches["type"],
                       switches.get("utility-sub-type", "")))
    return found


@pytest.mark.parametrize("mode", [NATIVE, VIEWS])
def test_unmuted_playback_after_click_reaches_audio_output(
        mode, launch, x11, server, clip, sound, tmp_path):
    serve_player(server, clip)
    client = launch(*mode, f"--url={server.url('/player.html')}",
                    devtools=True, env=sound.env)
    wid = x11.wait_window_named(client.pid, "Player")
    page = client.devtools.wait_page_url(server.url("/player.html"))

    # Chromium's autoplay policy is untouched: without a user gesture an
    # unmuted play() is refused.
    assert client.devtools.evaluate(
        page, "document.querySelector('video').play()"
              ".then(() => 'played', e => e.name)") == "NotAllowedError"

    # How the sound is observed: the client's only audio output is the
    # test's null sink; its monitor is recorded with parec while the clip
    # plays, and the recording must hold the clip's tone (Goertzel power at
    # TONE_HZ far above neighbouring frequencies) for most of its length.
    recorder = record(sound, str(tmp_path / "monitor.raw"))
    click_when_drawn(client, x11, wid, server.url("/player.html"), 400, 300,
                     lambda: state(client, page).get("play"), "play()")
    assert state(client, page)["play"] == "ok"
    # A sound mixer lists the stream under the client's name.
    wait_for(lambda: sound.application_names() == ["Reelhaven"], 10,
             "the stream named after the client")
    wait_for(lambda: state(client, page)["time"] >= CLIP_SECONDS - 0.5, 30,
             "currentTime to advance to the clip's end")
    samples = recorder.stop()
    assert REFUSAL not in client.log_text()

    played = loud_part(samples)
    seconds = len(played) / 44100
    assert seconds >= CLIP_SECONDS - 1, (
        f"{seconds:.2f}s of sound in {len(samples) / 44100:.2f}s recorded "
        f"(peak {max(map(abs, samples), default=0)})")
    tone = tone_power(played, TONE_HZ)
    for other in (TONE_HZ * 0.75, TONE_HZ * 1.5, 1000):
        assert tone > 100 * tone_power(played, other), (
            f"{TONE_HZ} Hz not dominant over {other} Hz")

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode,expected", [
    pytest.param((), {("zygote", "")}, id="native"),
    pytest.param(("--use-views",), {("zygote", "")}, id="views"),
    # Chromium's --no-zygote: renderers are started directly too.
    pytest.param(("--no-zygote",), {("renderer", "")}, id="no-zygote"),
])
def test_no_helper_refused_while_playing_and_using_camera(
        mode, expected, launch, x11, server, clip):
    serve_player(server, clip, camera=True)
    client = launch(*mode, *FAKE_CAMERA, f"--url={server.url('/player.html')}",
                    devtools=True)
    wid = x11.wait_window_named(client.pid, "Player")
    page = client.devtools.wait_page_url(server.url("/player.html"))

    click_when_drawn(client, x11, wid, server.url("/player.html"), 400, 300,
                     lambda: state(client, page).get("camera"), "the camera")
    current = wait_for(lambda: (lambda s: s if s["time"] > 0.5 else None)(
        state(client, page)), 30, "playback to advance")
    assert current["play"] == "ok"
    # Frames from Chromium's fake camera, and both tracks live.
    assert current["camera"] == "640x480 audio:live,video:live", current

    running = helpers(client)
    expected = expected | {
        ("utility", "audio.mojom.AudioService"),
        ("utility", "video_capture.mojom.VideoCaptureService")}
    assert expected <= running, f"helpers running: {sorted(running)}"
    assert REFUSAL not in client.log_text()

    x11.request_close(wid)
    expect_clean_exit(client)


# What a player asks before a protected film: Widevine, then its keys.
ASK_WIDEVINE = (
    "navigator.requestMediaKeySystemAccess('com.widevine.alpha', [{"
    "initDataTypes: ['cenc'], videoCapabilities: [{contentType: "
    "'video/mp4; codecs=\"avc1.42E01E\"'}]}]).then(a => a.createMediaKeys())"
    ".then(() => document.title = 'Film granted',"
    " () => document.title = 'Film refused');")
NO_WIDEVINE = ("This film needs Widevine, which this computer lacks. "
               "Installing Google Chrome or Firefox provides it, or start "
               "Reelhaven with --widevine-path=<the file libwidevinecdm.so>.")
BROKEN_WIDEVINE = ("This film needs Widevine. The Widevine module at {} "
                   "could not be loaded.")


@pytest.mark.parametrize("mode,cdm", [
    pytest.param((), False, id="native-none"),
    pytest.param(("--use-views",), False, id="views-none"),
    # A CDM where Chrome installs it, which is no library at all.
    pytest.param((), True, id="native-broken"),
])
def test_film_refused_widevine_says_why_in_one_line(mode, cdm, launch, x11,
                                                    server, home):
    expected = NO_WIDEVINE
    if cdm:
        library = (home / ".config/google-chrome/WidevineCdm/4.10.2710.0/"
                   "_platform_specific/linux_x64/libwidevinecdm.so")
        library.parent.mkdir(parents=True)
        library.write_bytes(b"")
        expected = BROKEN_WIDEVINE.format(library)
    server.pages["/film.html"] = html("Film", "<p>Film</p>", ASK_WIDEVINE)
    client = launch(*mode, f"--url={server.url('/film.html')}")
    wid = x11.wait_window_named(client.pid, "Film refused")

    def lines():
        return [shown for line, shown in x11.popups(client.pid).items()
                if x11.name(line) == expected]
    wait_for(lambda: any(lines()), 20, f"the line {expected!r}")
    # One line, not one per refusal.
    assert len(lines()) == 1

    x11.request_close(wid)
    expect_clean_exit(client)
