"""Notifications on the desktop: a page allowed to notify reaches the
desktop's notification server (org.freedesktop.Notifications on the
session bus) under the client's name, a click on one comes back to the
page and raises its window, and without a notification service the page is
denied at once. (A page that is not a secure context: test_trust_boundary.py.)"""

import json

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
from harness.session_bus import SessionBus
from harness.waiting import wait_for


# A 1x1 red PNG, as a page's notification icon.
RED_DOT = ("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJ"
           "AAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==")

ASK = """Notification.requestPermission().then(p => document.title = p)"""


def _allowed_client(launch, x11, server, bus, *args):
    """A client whose page was allowed to notify; returns (client, wid,
    page)."""
    server.pages["/n"] = html("Notifying", script=f"onload = () => {ASK}")
    client = launch(f"--url={server.url('/n')}", *args, devtools=True,
                    env=bus.env)
    [wid] = browser_windows(x11, client, "Notifying", timeout=40)
    box = x11.wait_window_named(
        client.pid, f"{server.origin} wants to show notifications")
    x11.key(box, "alt+a")
    x11.wait_caption(wid, "granted")
    page = client.devtools.wait_page_url(server.url("/n"))
    return client, wid, page


@pytest.mark.openbox
def test_notification_reaches_the_desktop_and_comes_back(
        launch, x11, server, notification_server):
    bus = notification_server
    client, wid, page = _allowed_client(launch, x11, server, bus)
    client.devtools.evaluate(page, f"""
        window.first = new Notification('Hello', {{
            body: 'World <b>&', tag: 'news', icon: '{RED_DOT}'}});
        first.onshow = () => document.title = 'shown';
        void 0""")
    first = bus.wait_notified(1)
    assert first["app_name"] == "Reelhaven"
    assert first["summary"] == "Hello"
    assert first["body"] == f"{server.origin}\nWorld &lt;b&gt;&amp;"
    assert first["replaces_id"] == 0
    assert "default" in first["actions"]
    width, height, stride, alpha, bits, channels, data = \
        first["hints"]["image-data"]
    assert (width, height, bits, channels) == (1, 1, 8, 4)
    assert bytes(data[:4]) == b"\xff\x00\x00\xff"
    x11.wait_caption(wid, "shown")

    # The same tag replaces it on the desktop.
    client.devtools.evaluate(page, """
        window.second = new Notification('Hello again', {tag: 'news'});
        second.onclick = () => document.title = 'clicked';
        void 0""")
    second = bus.wait_notified(2)
    assert second["replaces_id"] == first["id"]
    assert second["summary"] == "Hello again"

    # A click raises the window that sent it and reaches the page, even
    # with another window in front.
    server.pages["/other"] = html("Other")
    client.devtools.evaluate(
        page, "window.open('/other', '_blank', 'width=300,height=200'), 0")
    popup = x11.wait_window_named(client.pid, "Other")
    wait_for(lambda: x11.active_window() not in (None, wid), 20,
             "the popup to take the focus")
    bus.click(second["id"])
    x11.wait_caption(wid, "clicked")
    wait_for(lambda: x11.active_window() == wid, 20,
             "the notifying window to be the active one")

    # The page's close() takes it off the desktop.
    client.devtools.evaluate(page, "window.third = new Notification('Gone'), 0")
    third = bus.wait_notified(3)
    client.devtools.evaluate(page, "third.close()")
    wait_for(lambda: third["id"] in bus.closed_by_client, 20,
             "CloseNotification for the closed one")

    # Closing the window takes its notifications with it.
    client.devtools.evaluate(page, "window.fourth = new Notification('Left'), 0")
    fourth = bus.wait_notified(4)
    x11.request_close(wid)
    wait_for(lambda: fourth["id"] in bus.closed_by_client, 20,
             "CloseNotification for the window's notification")
    assert not bus.shown, bus.shown
    x11.request_close(popup)
    expect_clean_exit(client)


@pytest.mark.parametrize("with_bus", [
    pytest.param(True, id="bus-without-service"),
    pytest.param(False, id="no-bus"),
])
def test_without_notification_service_the_page_is_denied(
        with_bus, launch, x11, server, tmp_path):
    bus = SessionBus(str(tmp_path)) if with_bus else None
    env = (bus.env if bus else
           {"DBUS_SESSION_BUS_ADDRESS": f"unix:path={tmp_path}/no-bus"})
    try:
        server.pages["/n"] = html("Notifying", script=f"onload = () => {ASK}")
        client = launch(f"--url={server.url('/n')}", env=env)
        # Settled at once: no box, nothing to answer.
        [wid] = browser_windows(x11, client, "denied", timeout=40)
        assert x11.names(client.pid) == {wid: "denied"}, "asked anyway"
        x11.request_close(wid)
        expect_clean_exit(client)
    finally:
        if bus:
            bus.stop()


# A service worker that opens a page, or moves its page to one, when its
# notification is clicked, and tells the page how that went.
CLICK_WORKER = """
addEventListener('activate', e => e.waitUntil(clients.claim()));
addEventListener('notificationclick', e => {
    const {how, url} = e.notification.data;
    const tell = text => clients.matchAll({type: 'window'}).then(
        all => all.forEach(c => c.postMessage(text)));
    e.waitUntil(clients.matchAll({type: 'window'})
        .then(all => how === 'open' ? clients.openWindow(url)
                                    : all[0].navigate(url))
        .then(c => tell(c ? 'went' : 'refused'), () => tell('refused')));
});
"""
OTHER_SITE = "elsewhere.test"


# Qt WebEngine asks nobody about a window a service worker opens
# (clients.openWindow): Chromium's content layer is given no window for it,
# so the promise fails ("Something went wrong while trying to open the
# window.") before the engine or the client hears of it.
OPEN_WINDOW_UNSUPPORTED = pytest.mark.xfail(
    strict=True, reason="Qt WebEngine opens no window for clients.openWindow")


@pytest.mark.parametrize("mode,how,site", [
    pytest.param((), "open", "own", id="native-open-own",
                 marks=OPEN_WINDOW_UNSUPPORTED),
    pytest.param(("--use-views",), "open", "own", id="views-open-own",
                 marks=OPEN_WINDOW_UNSUPPORTED),
    pytest.param((), "open", "other", id="native-open-other-site"),
    pytest.param(("--use-views",), "navigate", "own", id="views-navigate-own"),
    pytest.param((), "navigate", "other", id="native-navigate-other-site"),
])
def test_notification_click_goes_only_to_a_trusted_page(
        mode, how, site, launch, x11, server, notification_server):
    bus = notification_server
    server.pages["/worker.js"] = (
        200, {"Content-Type": "text/javascript"}, CLICK_WORKER)
    server.pages["/target.html"] = html("Target")
    host = "127.0.0.1" if site == "own" else OTHER_SITE
    url = f"http://{host}:{server.port}/target.html"
    client, wid, page = _allowed_client(
        launch, x11, server, bus, *mode,
        f"--host-resolver-rules=MAP {OTHER_SITE} 127.0.0.1")
    client.devtools.evaluate(page, f"""
        navigator.serviceWorker.onmessage = e => document.title = e.data;
        navigator.serviceWorker.register('/worker.js')
            .then(() => navigator.serviceWorker.ready)
            .then(r => r.showNotification('Film', {{data: {{
                how: {json.dumps(how)}, url: {json.dumps(url)}}}}}));
        void 0""")
    wait_for(lambda: client.devtools.evaluate(
        page, "!!navigator.serviceWorker.controller"), 20,
        "the worker to control the page")
    shown = bus.wait_notified(1)
    bus.click(shown["id"])

    if site == "own":
        if how == "open":
            told = wait_for(lambda: (lambda n: n if n in ("went", "refused")
                                     else None)(x11.name(wid)), 20,
                            "the worker to tell how it went")
            assert told == "went", "the worker's window was refused"
            target = x11.wait_window_named(client.pid, "Target")
            x11.request_close(target)
            x11.wait_gone(target)
        else:
            x11.wait_caption(wid, "Target")
    else:
        x11.wait_caption(wid, "refused")
        assert not server.requested("/target.html")
        assert list(x11.windows(client.pid)) == [wid]
    x11.request_close(wid)
    expect_clean_exit(client)
