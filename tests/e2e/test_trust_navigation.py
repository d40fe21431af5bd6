"""The service in the client, the rest of the web in the desktop's browser.

The client starts on service.test; other.test is another site. Both names
lead to the fixture server on 127.0.0.1 (--host-resolver-rules), and a
recording xdg-open, first on PATH, stands in for the desktop's handlers."""

import os
import stat
import pytest

from harness.checks import browser_windows, click_when_drawn, html
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]

# The whole page is the link, so that a click anywhere lands on it.
FILL = "display:block;position:fixed;inset:0"


@pytest.fixture
def desktop(tmp_path):
    """A recording xdg-open; returns (PATH to use, function reading the
    arguments of each call so far)."""
    folder = tmp_path / "bin"
    folder.mkdir()
    log = tmp_path / "xdg-open.log"
    script = folder / "xdg-open"
    script.write_text("#!/bin/sh\n"
                      f"printf '%s|%s\\n' \"$#\" \"$1\" >> '{log}'\n")
    script.chmod(script.stat().st_mode | stat.S_IEXEC)

    def calls():
        if not log.exists():
            return []
        return [tuple(line.split("|", 1))
                for line in log.read_text().splitlines()]
    return f"{folder}:{os.environ.get('PATH', '')}", calls


def _start(launch, server, desktop_path, page, *args, start="/start.html"):
    service = f"http://service.test:{server.port}"
    other = f"http://other.test:{server.port}"
    server.pages["/away.html"] = html("Away")
    server.pages["/own.html"] = html("Own")
    server.pages["/tick"] = html("tick")
    server.pages["/start.html"] = page(service, other)
    server.pages.setdefault("/moved", (302, {"Location": "/away.html"}, ""))
    client = launch(*args, f"--url={service}{start}",
                    "--host-resolver-rules=MAP *.test 127.0.0.1",
                    devtools=True, env={"PATH": desktop_path})
    return client, service, other


def _click(client, x11, wid, url, done, what, offset=0):
    """A click in the middle of the window (or `offset` pixels off it) on
    the page at `url`; returns `done()` once it holds."""
    geometry = x11.geometry(wid)
    return click_when_drawn(client, x11, wid, url, geometry[2] // 2 + offset,
                            geometry[3] // 2 + offset, done, what)


# What the user clicks, per way a page sends them to another site.
LEAVING = {
    "link": lambda s, o: html(
        "Start", f"<a style='{FILL}' href='{o}/away.html'>away</a>"),
    "link-new-window": lambda s, o: html(
        "Start",
        f"<a style='{FILL}' target=_blank href='{o}/away.html'>away</a>"),
    "window-open": lambda s, o: html(
        "Start", f"<div style='{FILL}' onclick=\"window.open("
        f"'{o}/away.html', 'x', 'width=300,height=200')\">away</div>"),
    "script-location": lambda s, o: html(
        "Start", f"<div style='{FILL}' onclick=\"location.href="
        f"'{o}/away.html'\">away</div>"),
    "form": lambda s, o: html(
        "Start", f"<form action='{o}/away.html'><button style='{FILL}'>"
        "go</button></form>"),
}


@pytest.mark.parametrize("how", [
    pytest.param(("link", ()), id="link-native"),
    pytest.param(("link", ("--use-views",)), id="link-views"),
    pytest.param(("window-open", ()), id="window-open-native"),
    pytest.param(("window-open", ("--use-views",)), id="window-open-views"),
    pytest.param(("link-new-window", ()), id="link-new-window"),
    pytest.param(("script-location", ()), id="script-location"),
    pytest.param(("form", ()), id="form"),
])
def test_click_to_another_site_goes_to_the_desktop(how, launch, x11, server,
                                                   desktop):
    way, mode = how
    path, calls = desktop
    client, service, other = _start(launch, server, path, LEAVING[way], *mode)
    [wid] = browser_windows(x11, client, "Start")
    _click(client, x11, wid, f"{service}/start.html",
           calls, "xdg-open called")
    assert calls() in ([("1", f"{other}/away.html")],
                       [("1", f"{other}/away.html?")]), calls()
    # The window stays where it was, and no other window is left.
    page = client.devtools.wait_page_url(f"{service}/start.html")
    server.pages["/start.html"] = html("Start")
    client.devtools.evaluate(page, "fetch('/tick')")
    wait_for(lambda: server.requested("/tick"), 10, "the page still running")
    assert not server.requested("/away.html")
    x11.wait_captions(client.pid, ["Start"])
    assert len(x11.windows(client.pid, include_transients=False)) == 1


# A page trying to leave on its own, or towards what is never handed out.
STAYING = {
    "timer-location": (False, lambda s, o: html(
        "Start", "", f"setTimeout(() => location.href = '{o}/away.html', 50);"
        "setTimeout(() => fetch('/tick'), 1500);")),
    "timer-window-open": (False, lambda s, o: html(
        "Start", "", f"setTimeout(() => window.open('{o}/away.html'), 50);"
        "setTimeout(() => fetch('/tick'), 1500);")),
    "location-while-loading": (False, lambda s, o: html(
        "Start", "", f"location.replace('{o}/away.html');"
        "setTimeout(() => fetch('/tick'), 1500);")),
    "meta-refresh": (False, lambda s, o: (200, {}, (
        f"<meta http-equiv=refresh content='0;url={o}/away.html'>"
        "<title>Start</title><script>setTimeout(() => fetch('/tick'), 1500)"
        "</script>"))),
    "file-link": (True, lambda s, o: html(
        "Start", f"<a style='{FILL}' href='file:///etc/hostname'>f</a>"
        "<script>onclick = () => setTimeout(() => fetch('/tick'), 1000)"
        "</script>")),
    "javascript-link": (True, lambda s, o: html(
        "Start", f"<a style='{FILL}' href=\"javascript:fetch('/tick')\">j</a>"
    )),
}


@pytest.mark.parametrize("case", list(STAYING))
def test_nothing_leaves_without_a_click_or_for_local_schemes(
        case, launch, x11, server, desktop):
    click, page = STAYING[case]
    path, calls = desktop
    client, service, other = _start(launch, server, path, page)
    [wid] = browser_windows(x11, client, "Start")
    if click:
        _click(client, x11, wid, f"{service}/start.html",
               lambda: server.requested("/tick"), "the click handled")
    wait_for(lambda: server.requested("/tick"), 20, "the page's last step")
    assert calls() == []
    assert not server.requested("/away.html")
    client.devtools.wait_page_url(f"{service}/start.html")
    assert len(x11.windows(client.pid, include_transients=False)) == 1


@pytest.mark.parametrize("mode", MODES)
def test_popup_on_the_own_site_stays_a_window(mode, launch, x11, server,
                                              desktop):
    path, calls = desktop
    client, service, other = _start(launch, server, path, lambda s, o: html(
        "Start", f"<div style='{FILL}' onclick=\"window.open("
        f"'http://www.service.test:{server.port}/own.html')\">own</div>"),
        *mode)
    [wid] = browser_windows(x11, client, "Start")
    _click(client, x11, wid, f"{service}/start.html",
           lambda: server.requested("/own.html"), "the popup loading")
    browser_windows(x11, client, "Start", "Own")
    assert calls() == []


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("start", ["/start.html", "/moved"])
def test_server_redirect_to_another_site_is_not_followed(
        start, mode, launch, x11, server, desktop):
    """A link on the page, or the start page itself, answered with a
    redirect to another site. After the click the final address goes to the
    desktop, once, and the window stays on its page; the start address
    (no click) leaves the window empty. Nothing of the other site is
    fetched either way."""
    path, calls = desktop
    server.pages["/moved"] = (302, {"Location": f"http://other.test:"
                                                f"{server.port}/away.html"}, "")
    client, service, other = _start(launch, server, path, lambda s, o: html(
        "Start", f"<a style='{FILL}' href='/moved'>moved</a>"
        "<script>onclick = () => setTimeout(() => fetch('/tick'), 1500)"
        "</script>"), *mode, start=start)
    if start == "/start.html":
        [wid] = browser_windows(x11, client, "Start")
        _click(client, x11, wid, f"{service}/start.html", calls,
               "xdg-open called")
        wait_for(lambda: server.requested("/tick"), 20, "the page's last step")
        assert calls() == [("1", f"{other}/away.html")]
        client.devtools.wait_page_url(f"{service}/start.html")
    else:
        wait_for(lambda: server.requested("/moved"), 20, "the start address")
        [wid] = x11.wait_windows(client.pid, 1)
        page = client.devtools.wait_page()
        wait_for(lambda: client.devtools.evaluate(page, "location.href") ==
                 "about:blank", 10, "the window left empty")
        assert calls() == []
    assert not server.requested("/away.html")
    assert x11.windows(client.pid, include_transients=False) == [wid]


def test_mailto_is_asked_then_handed_out(launch, x11, server, desktop):
    path, calls = desktop
    address = "mailto:someone@example.org?subject=Hi%20there"
    client, service, other = _start(launch, server, path, lambda s, o: html(
        "Start", f"<a style='{FILL}' href='{address}'>mail</a>"))
    [wid] = browser_windows(x11, client, "Start")

    def box():
        found = x11.find(client.pid,
                         f"{service} wants to open a mailto: link")
        return found[0] if found else None
    box_wid = _click(client, x11, wid, f"{service}/start.html",
                     box, "the question box")
    assert calls() == []
    x11.key(box_wid, "alt+o")
    wait_for(calls, 10, "xdg-open called")
    assert calls() == [("1", address)]
    # The yes is kept for this site and scheme: the next click goes at once.
    x11.wait_gone(box_wid)
    # Elsewhere: the pointer must move for the click to be made.
    _click(client, x11, wid, f"{service}/start.html",
           lambda: len(calls()) == 2, "the second hand-out", offset=40)
    assert calls()[1] == ("1", address)
    assert box() is None
