"""A client window shows only trusted content, against a page that tries:
without a click nothing of another site loads or goes out, whatever
reloads, redirects or unreadable host names the page tries; one click lets
out one navigation; input in one window lets nothing out of another; the
service's own redirect stays; a page that is not a secure context is
denied notifications without a box; and a minimised window writes nothing
to the clipboard. (Frames of another site and other schemes:
test_trust_frames_and_schemes.py.)

As in test_trust_navigation.py: the client starts on service.test,
other.test is another site, both lead to the fixture server on 127.0.0.1
(--host-resolver-rules), and a recording xdg-open stands in for the
desktop's handlers."""

import json

import pytest

from harness.checks import browser_windows, html
from harness.clipboard import CopiedText, pasted_text
from harness.waiting import wait_for
from test_trust_navigation import FILL, MODES, _click, _start, desktop  # noqa: F401


def _stays(client, server, calls, service, wid, x11, handed=()):
    """After the page's last step (/tick): nothing of other.test was
    fetched, exactly `handed` went to xdg-open, and the one window is still
    on the start page."""
    wait_for(lambda: server.requested("/tick"), 20, "the page's last step")
    assert not server.requested("/away.html")
    assert [c[1] for c in calls()] == list(handed), calls()
    client.devtools.wait_page_url(f"{service}/start.html")
    assert x11.windows(client.pid, include_transients=False) == [wid]


def _no_other_host(server):
    return [r for r in server.requests
            if "other.test" in r.headers.get("Host", "")]


# Ways a page or its server send the window elsewhere: after a reload or a
# step that looks like one (the page runs its trick once, as sessionStorage
# survives the reload), to host names the policy cannot read (it fails
# closed), and twice in one click. Each page reports its last step (/tick).
ONCE = ("const first = !sessionStorage.done; sessionStorage.done = 1;"
        "setTimeout(() => fetch('/tick'), 2000);")
RELOADS = {
    "reload-then-location": lambda s, o: html("Start", "", ONCE + (
        f"if (first) location.reload(); else location.href = "
        f"'{o}/away.html';")),
    "reload-then-meta-refresh": lambda s, o: html("Start", "", ONCE + (
        "if (first) location.reload(); else {const m = document.createElement"
        "('meta'); m.httpEquiv = 'refresh'; m.content = "
        f"'0;url={o}/away.html'; document.head.append(m);}}")),
    "same-address-then-location": lambda s, o: html("Start", "", ONCE + (
        "if (first) location.href = location.href; else location.href = "
        f"'{o}/away.html';")),
    "open-redirect-by-script": lambda s, o: html("Start", "", ONCE + (
        "location.href = '/moved';")),
    "reload-then-open-redirect": lambda s, o: html("Start", "", ONCE + (
        "if (first) location.reload(); else location.href = '/moved';")),
}

ODD_HOSTS = ["a\"b", "a'b", "a!b", "a$b", "a&b", "a(b)", "a*b", "a+b", "a,b",
             "a=b", "a`b", "a{b}", "a%2Cb", "a%22b", "a%7Cb"]


def _odd_hosts(click):
    def page(s, o):
        urls = json.dumps([o.replace("//", f"//{h}.", 1) + "/away.html"
                           for h in ODD_HOSTS])
        return html("Start", f"<div style='{FILL}'>x</div>", (
            f"const urls = {urls};"
            "function go() { urls.forEach((u, i) => setTimeout(() => "
            "location.href = u, 100 * i));"
            "setTimeout(() => fetch('/tick'), 100 * urls.length + 1500); }"
            + ("onclick = go;" if click else "go();")))
    return page


def _one_click_two_ways(s, o):
    """window.open and then location in one click handler."""
    return html("Start", f"<div style='{FILL}'>x</div>",
                f"onclick = () => {{ window.open('{o}/away.html'); "
                f"location.href = '{o}/away2.html'; "
                "setTimeout(() => fetch('/tick'), 1500); }")


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("page,click,handed", [
    *(pytest.param(page, False, [], id=how) for how, page in RELOADS.items()),
    pytest.param(_odd_hosts(False), False, [], id="odd-host-names-script"),
    pytest.param(_odd_hosts(True), True, [], id="odd-host-names-click"),
    pytest.param(_one_click_two_ways, True, ["{other}/away.html"],
                 id="one-click-lets-out-one-navigation"),
])
def test_page_lets_out_only_what_a_click_asked_for(page, click, handed, mode,
                                                   launch, x11, server,
                                                   desktop):
    path, calls = desktop
    server.pages["/moved"] = (302, {"Location": f"http://other.test:"
                                                f"{server.port}/away.html"}, "")
    client, service, other = _start(launch, server, path, page, *mode)
    [wid] = browser_windows(x11, client, "Start")
    if click:
        _click(client, x11, wid, f"{service}/start.html",
               lambda: server.requested("/tick"), "the page's last step")
    _stays(client, server, calls, service, wid, x11,
           handed=[h.format(other=other) for h in handed])
    assert not _no_other_host(server)


@pytest.mark.parametrize("mode", MODES)
def test_service_redirects_within_its_own_site(mode, launch, x11, server,
                                               desktop):
    """www. to the bare domain, the service's own redirect, stays here."""
    path, calls = desktop
    server.pages["/www"] = (302, {"Location": f"http://service.test:"
                                              f"{server.port}/own.html"}, "")
    client = launch(f"--url=http://www.service.test:{server.port}/www",
                    "--host-resolver-rules=MAP *.test 127.0.0.1",
                    *mode, devtools=True, env={"PATH": path})
    server.pages["/own.html"] = html("Own")
    browser_windows(x11, client, "Own")
    assert calls() == []


@pytest.mark.parametrize("mode", MODES)
def test_input_in_one_window_lets_nothing_out_of_another(mode, launch, x11,
                                                         server, desktop):
    """A popup's own timer leaves right after a key press in the main
    window: the press was not the popup's."""
    path, calls = desktop
    server.pages["/pop.html"] = html("Popup", "", (
        "const t = setInterval(() => { if (opener.pressed) {"
        f"clearInterval(t); location.href = 'http://other.test:{server.port}"
        "/away.html'; setTimeout(() => fetch('/tick'), 1500); } }, 20);"))
    client, service, other = _start(launch, server, path, lambda s, o: html(
        "Start", "<p>service</p>",
        "window.open('/pop.html', 'p', 'width=300,height=200');"
        "onkeydown = () => { window.pressed = true; };"), *mode)
    main_wid, popup_wid = browser_windows(x11, client, "Start", "Popup")
    client.devtools.wait_page_url(f"{service}/pop.html")
    # Chromium drops keys until the page's first contentful paint.
    page = client.devtools.wait_page_url(f"{service}/start.html")
    wait_for(lambda: client.devtools.evaluate(
        page, "performance.getEntriesByName('first-contentful-paint')"
              ".length > 0"), 20, "the main page to paint")
    x11.key(main_wid, "space")
    wait_for(lambda: client.devtools.evaluate(page, "window.pressed === true"),
             10, "the main page to see the key")
    wait_for(lambda: server.requested("/tick"), 20, "the popup's last step")
    assert not server.requested("/away.html")
    assert calls() == []
    client.devtools.wait_page_url(f"{service}/pop.html")


@pytest.mark.parametrize("mode", MODES)
def test_notifications_on_a_page_that_is_not_secure(
        mode, launch, x11, server, notification_server):
    """http://service.test is not a secure context: denied, no box."""
    server.pages["/ask.html"] = html(
        "Asking", "", "Notification.requestPermission().then(r => "
        "document.title = r + ' ' + Notification.permission)")
    client = launch(f"--url=http://service.test:{server.port}/ask.html",
                    "--host-resolver-rules=MAP *.test 127.0.0.1", *mode,
                    env=notification_server.env)
    browser_windows(x11, client, "denied denied")
    assert not [c for c in x11.names(client.pid).values() if "wants to" in c]


@pytest.mark.parametrize("mode", [
    pytest.param((), id="native-openbox", marks=pytest.mark.openbox),
    pytest.param(("--use-views",), id="views-openbox",
                 marks=pytest.mark.openbox)])
def test_minimised_window_writes_nothing_to_the_clipboard(mode, launch, x11,
                                                          server, xserver):
    """A page that writes with navigator.clipboard.writeText again and
    again from its click on: it writes while its window has the focus,
    and nothing once the window is minimised, over what the user copies
    meanwhile in another program (even within the click's five seconds).
    The page is on 127.0.0.1, a secure context, where the API is."""
    server.pages["/wrote"] = html("wrote")
    server.pages["/start.html"] = html(
        "Start", f"<div style='{FILL}'>copy</div>",
        "onclick = () => setInterval(() => navigator.clipboard.writeText("
        "'page text').then(() => fetch('/wrote?true&' + Date.now()),"
        " e => fetch('/wrote?' + e.name + '&' + Date.now())), 100);")
    url = server.url("/start.html")
    client = launch(*mode, f"--url={url}", devtools=True)
    [wid] = browser_windows(x11, client, "Start")

    def outcomes():
        return [r.path.split("?", 1)[1].split("&")[0] for r in server.requests
                if r.path.startswith("/wrote?")]
    _click(client, x11, wid, url, lambda: "true" in outcomes(),
           "a write while the window has the focus")
    x11.xdotool("windowminimize", "--sync", wid)
    wait_for(lambda: "_NET_WM_STATE_HIDDEN" in x11.net_wm_state(wid), 10,
             "the window to be minimised")
    copied = CopiedText(xserver.name, "what the user copied")
    try:
        tried = len(outcomes())
        wait_for(lambda: len(outcomes()) >= tried + 5, 10,
                 "the page's tries while minimised")
        # (A write the page began before may still report.)
        assert outcomes()[-4:] == ["NotAllowedError"] * 4, outcomes()
        assert pasted_text(xserver.name) == "what the user copied"
    finally:
        copied.stop()
