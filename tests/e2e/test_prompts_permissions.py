"""Permission requests: camera, microphone, notifications and location are
put to the user in a small box (answered through the X display) and the
answer is kept for the origin; every other kind is denied at once. Each
request settles as soon as it is answered."""

import json

import pytest

from harness.checks import (browser_windows, click_when_drawn,
                            expect_clean_exit, html)
from harness.waiting import wait_for

# Chromium's fake capture devices: this machine has no camera or microphone,
# and without a device a capture request fails before anyone is asked.
FAKE_DEVICES = "--use-fake-device-for-media-stream"

# Each request reports how it settled as the page's title.
REQUESTS = {
    "notifications": "Notification.requestPermission()",
    "location": ("new Promise(r => navigator.geolocation.getCurrentPosition("
                 "p => r('position'), e => r('error ' + e.code),"
                 " {timeout: 1000}))"),
    "microphone": ("navigator.mediaDevices.getUserMedia({audio: true})"
                   ".then(s => { s.getTracks().forEach(t => t.stop());"
                   " return 'stream'; }, e => e.name)"),
}
PURPOSE = {
    "notifications": "show notifications",
    "location": "know your location",
    "microphone": "use your microphone",
}
# How each request settles when blocked, and how when allowed. An allowed
# location has no position source on this machine, so it ends unavailable
# (2) or timed out (3), never denied (1); an allowed microphone gives the
# fake device's stream (its capture runs in a helper process, which must
# run). (A camera request is not asked at all where no capture device can
# be listed, so it is not in this table.)
# Qt WebEngine 6.10 turns a refused microphone into AbortError where 6.4
# gives NotAllowedError; either way the page has no stream.
DENIED = {"notifications": {"denied"}, "location": {"error 1"},
          "microphone": {"NotAllowedError", "AbortError"}}
ALLOWED = {"notifications": {"granted"}, "location": {"error 2", "error 3"},
           "microphone": {"stream"}}


def asking_page(kind, times=1):
    """Makes the request `times` times in a row, titling the page with the
    outcomes so far."""
    return html("Asking", script=f"""
      const outcomes = [];
      (async () => {{
        for (let i = 0; i < {times}; i++) {{
          outcomes.push(await {REQUESTS[kind]});
          document.title = 'Settled ' + JSON.stringify(outcomes);
        }}
      }})();""")


def settled(outcomes):
    return "Settled " + json.dumps(outcomes, separators=(",", ":"))


def wait_settled(x11, wid, accepted, timeout):
    def outcomes():
        caption = x11.name(wid) or ""
        if not caption.startswith("Settled "):
            return None
        seen = json.loads(caption[8:])
        return seen if accepted(seen) else None
    return wait_for(outcomes, timeout, "the request to settle")


@pytest.mark.parametrize("kind", sorted(REQUESTS))
@pytest.mark.parametrize("answer", ["Allow", "Block"])
def test_asked_kinds_settle_as_the_user_answers(kind, answer, launch, x11,
                                                server, request):
    server.pages["/ask.html"] = asking_page(kind, times=2)
    # Notifications are asked for only where the desktop can show them.
    env = (request.getfixturevalue("notification_server").env
           if kind == "notifications" else None)
    client = launch(f"--url={server.url('/ask.html')}", FAKE_DEVICES, env=env)
    [wid] = browser_windows(x11, client, "Asking")
    box = x11.wait_window_named(
        client.pid, f"{server.origin} wants to {PURPOSE[kind]}")
    assert x11.transient_for(box) == wid
    assert x11.name(wid) == "Asking", "settled before the answer"

    # Return takes the default button, Block; Allow has its shortcut.
    x11.key(box, "alt+a" if answer == "Allow" else "Return")
    if answer == "Block":
        # Within a second of the answer, plus room for a loaded machine.
        wait_settled(x11, wid, lambda o: o[0] in DENIED[kind], timeout=3)
    else:
        # Past the permission, a device or position source has its say.
        first = wait_settled(x11, wid, lambda o: True, timeout=10)[0]
        assert first in ALLOWED[kind], first
    # The second request of the same page is answered from memory.
    outcomes = wait_settled(x11, wid, lambda o: len(o) == 2, timeout=10)
    assert outcomes[1] == outcomes[0]
    assert not [c for c in x11.names(client.pid).values()
                if "wants to" in c], "asked twice"
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("answer", ["Allow", "Block"])
def test_answer_is_kept_for_the_origin_in_other_windows(answer, launch, x11,
                                                        server):
    # Once settled, the page opens a second window of the same origin that
    # asks again: it gets the same answer without a box.
    server.pages["/ask.html"] = html("Asking", script=f"""
      {REQUESTS["microphone"]}.then(v => {{
        document.title = 'Settled ' + JSON.stringify([v]);
        window.open('/again.html', '_blank', 'width=400,height=300');
      }});""")
    server.pages["/again.html"] = asking_page("microphone")
    client = launch(f"--url={server.url('/ask.html')}", FAKE_DEVICES)
    [wid] = browser_windows(x11, client, "Asking")
    box = x11.wait_window_named(
        client.pid, f"{server.origin} wants to use your microphone")
    x11.key(box, "alt+a" if answer == "Allow" else "Return")
    outcome = wait_settled(x11, wid, lambda o: True, timeout=10)[0]
    assert (outcome in DENIED["microphone"]) == (answer == "Block"), outcome
    browser_windows(x11, client, settled([outcome]), settled([outcome]))
    assert not [c for c in x11.names(client.pid).values()
                if "wants to" in c], "asked again"
    for window in x11.windows(client.pid):
        x11.request_close(window)
    expect_clean_exit(client)


@pytest.mark.parametrize("kind", sorted(REQUESTS))
def test_box_goes_when_the_page_stops_asking(kind, launch, x11, server,
                                             request):
    # The page goes elsewhere while its box is up: nobody waits for that
    # answer any more, so the box goes unanswered and nothing is kept; the
    # page asks again when it comes back.
    server.pages["/ask.html"] = asking_page(kind)
    server.pages["/other.html"] = html("Other")
    env = (request.getfixturevalue("notification_server").env
           if kind == "notifications" else None)
    client = launch(f"--url={server.url('/ask.html')}", FAKE_DEVICES,
                    devtools=True, env=env)
    [wid] = browser_windows(x11, client, "Asking")
    question = f"{server.origin} wants to {PURPOSE[kind]}"
    box = x11.wait_window_named(client.pid, question)
    page = client.devtools.wait_page_url(server.url("/ask.html"))
    client.devtools.evaluate(page, "location.href = '/other.html'")
    x11.wait_caption(wid, "Other")
    x11.wait_gone(box)

    page = client.devtools.wait_page_url(server.url("/other.html"))
    client.devtools.evaluate(page, "location.href = '/ask.html'")
    box = x11.wait_window_named(client.pid, question)
    x11.key(box, "Return")
    wait_settled(x11, wid, lambda o: len(o) == 1 and o[0] in DENIED[kind],
                 timeout=3)
    x11.request_close(wid)
    expect_clean_exit(client)


# Web MIDI, with or without sysex, is refused by Chromium itself: neither
# release asks the client (Qt has no kind for it). Chromium 102 (Qt 6.4)
# names the refusal SecurityError, Chromium 134 (Qt 6.10) NotAllowedError.
@pytest.mark.parametrize("request_script,outcomes", [
    pytest.param("navigator.requestMIDIAccess({sysex: true})"
                 ".then(() => 'granted', e => e.name)",
                 {"SecurityError", "NotAllowedError"}, id="midi-sysex"),
    pytest.param("navigator.requestMIDIAccess()"
                 ".then(() => 'granted', e => e.name)",
                 {"SecurityError", "NotAllowedError"}, id="midi"),
    pytest.param("navigator.storage.persist().then(String)", {"false"},
                 id="persistent-storage"),
    pytest.param("navigator.clipboard.readText().then(() => 'read',"
                 " e => e.name)", {"NotAllowedError"}, id="clipboard-read"),
])
def test_other_kinds_are_denied_at_once(request_script, outcomes, launch, x11,
                                        server):
    server.pages["/other.html"] = html(
        "Other", script=f"({request_script}).then(v => document.title ="
                        " 'Settled ' + JSON.stringify([v]))")
    client = launch(f"--url={server.url('/other.html')}")
    [wid] = x11.wait_windows(client.pid, 1)
    wait_settled(x11, wid, lambda o: len(o) == 1 and o[0] in outcomes,
                 timeout=10)
    # No box was put up on the way.
    assert len(x11.names(client.pid)) == 1
    x11.request_close(wid)
    expect_clean_exit(client)


def test_clipboard_write_after_click_reaches_the_clipboard(launch, x11,
                                                           server):
    # The written text is read back the way a user would: pasted with the
    # keyboard into a field (reading from script stays denied, as above).
    server.pages["/copy.html"] = html(
        "Copy", '<button style="width:100%;height:300px" onclick="'
                "navigator.clipboard.writeText('Copied \\u00e9 text').then("
                "() => { document.title = 'Wrote';"
                " document.querySelector('input').focus(); },"
                " e => document.title = 'Failed ' + e.name)\">copy</button>"
                "<input oninput=\"document.title = 'Pasted ' + this.value\">")
    client = launch(f"--url={server.url('/copy.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Copy")
    click_when_drawn(client, x11, wid, server.url("/copy.html"), 200, 100,
                     lambda: x11.name(wid) != "Copy",
                     "the page to see the click")
    x11.wait_caption(wid, "Wrote")
    x11.key(wid, "ctrl+v")
    x11.wait_caption(wid, "Pasted Copied \u00e9 text")
    x11.request_close(wid)
    expect_clean_exit(client)
