"""HTTP sign-in: a 401 (or a proxy's 407) challenge asks the user once per
challenge in a sign-in box answered through the X display, without holding
up the browser. The challenge the box is for is refused at once; once the
box is answered the page loads again and that load's challenge takes the
answer. So the server sees one request without credentials per box, one
request per answer, and never a retry with empty credentials. While a
sign-in or Save As box waits for its answer, every other window goes on."""

import base64
import hashlib
import re
import secrets
import threading

import pytest

from harness.checks import browser_windows, expect_clean_exit, html, save_as
from harness.fixture_server import FixtureServer
from harness.waiting import wait_for

USER = "alice"
PASSWORD = "s3cret pass"
REALM = "Fixture realm"
SIGN_IN = "Sign in"

PAGE = (200, {}, "<!doctype html><title>Signed in</title><p>welcome")
DENIED_BODY = ("<!doctype html><title>Server says no</title>"
               "<p>the server's own refusal")


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


class Challenge:
    """A page behind Basic or Digest authentication (or, as a proxy, behind
    Proxy-Authenticate). Records per request what credentials came:
    None (no header), or the (user, password) pair the server could check;
    a Digest answer with the wrong password records (user, "?")."""

    def __init__(self, scheme, proxy=False):
        self.scheme = scheme
        self.proxy = proxy
        self.seen = []
        self._lock = threading.Lock()
        self._nonce = secrets.token_hex(8)

    def __call__(self, request):
        headers = {k.lower(): v for k, v in request.headers.items()}
        answer = headers.get("proxy-authorization" if self.proxy
                             else "authorization")
        credentials = self._check(answer, request) if answer else None
        with self._lock:
            self.seen.append(credentials)
        if credentials == (USER, PASSWORD):
            return PAGE
        status = 407 if self.proxy else 401
        field = "Proxy-Authenticate" if self.proxy else "WWW-Authenticate"
        if self.scheme == "Basic":
            offer = f'Basic realm="{REALM}"'
        else:
            offer = (f'Digest realm="{REALM}", nonce="{self._nonce}", '
                     'qop="auth", algorithm=MD5')
        return (status, {field: offer}, DENIED_BODY)

    def requests(self):
        with self._lock:
            return list(self.seen)

    def _check(self, answer, request):
        if answer.startswith("Basic "):
            user, _, password = base64.b64decode(
                answer[6:]).decode("utf-8").partition(":")
            return (user, password)
        fields = dict(re.findall(r'(\w+)="?([^",]*)"?', answer[7:]))
        ha1 = md5(f"{fields.get('username')}:{REALM}:{PASSWORD}")
        ha2 = md5(f"{request.method}:{fields.get('uri')}")
        expected = md5(f"{ha1}:{fields.get('nonce')}:{fields.get('nc')}:"
                       f"{fields.get('cnonce')}:{fields.get('qop')}:{ha2}")
        user = fields.get("username", "")
        return (user, PASSWORD if fields.get("response") == expected else "?")


def sign_in(x11, client, user, password):
    box = x11.wait_window_named(client.pid, SIGN_IN)
    x11.type_text(box, user)
    x11.key(box, "Tab")
    x11.type_text(box, password)
    x11.key(box, "Return")
    x11.wait_gone(box)


def wait_requests(challenge, count, timeout=20):
    return wait_for(lambda: len(challenge.requests()) >= count and
                    challenge.requests(), timeout,
                    f"{count} requests at the server")


@pytest.mark.parametrize("scheme", ["Basic", "Digest"])
def test_right_credentials_load_the_page(scheme, launch, x11, server):
    challenge = Challenge(scheme)
    server.pages["/secret.html"] = challenge
    client = launch(f"--url={server.url('/secret.html')}")
    box = x11.wait_window_named(client.pid, SIGN_IN)
    assert challenge.requests() == [None]
    [wid] = x11.windows(client.pid, include_transients=False)
    assert x11.transient_for(box) == wid

    sign_in(x11, client, USER, PASSWORD)
    browser_windows(x11, client, "Signed in")
    assert challenge.requests() == [None, None, (USER, PASSWORD)]
    x11.request_close(wid)
    expect_clean_exit(client)


def test_cancel_shows_the_servers_401_page(launch, x11, server):
    challenge = Challenge("Basic")
    server.pages["/secret.html"] = challenge
    client = launch(f"--url={server.url('/secret.html')}")
    box = x11.wait_window_named(client.pid, SIGN_IN)
    x11.key(box, "Escape")
    [wid] = browser_windows(x11, client, "Server says no")
    # Nothing was retried: the one challenged request is all there was.
    assert challenge.requests() == [None]
    # The box's window may outlive the answer by a moment on a busy server.
    wait_for(lambda: SIGN_IN not in x11.names(client.pid).values(), 10,
             "the sign-in box to go")
    x11.request_close(wid)
    expect_clean_exit(client)
    assert challenge.requests() == [None]


def test_wrong_credentials_ask_again(launch, x11, server):
    challenge = Challenge("Basic")
    server.pages["/secret.html"] = challenge
    client = launch(f"--url={server.url('/secret.html')}")
    sign_in(x11, client, USER, "wrong")
    wait_requests(challenge, 3)
    sign_in(x11, client, "", "")
    wait_requests(challenge, 5)
    sign_in(x11, client, USER, PASSWORD)
    [wid] = browser_windows(x11, client, "Signed in")
    # One request per answer, each after the load that asked; the empty one
    # was the user's own answer.
    assert challenge.requests() == [None, None, (USER, "wrong"),
                                    None, ("", ""), None, (USER, PASSWORD)]
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("switches", [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views", marks=pytest.mark.openbox),
])
def test_close_during_sign_in_closes_window(switches, launch, x11, server):
    challenge = Challenge("Basic")
    server.pages["/secret.html"] = challenge
    client = launch(*switches, f"--url={server.url('/secret.html')}")
    box = x11.wait_window_named(client.pid, SIGN_IN)
    [wid] = x11.windows(client.pid, include_transients=False)
    x11.request_close(wid)
    x11.wait_gone(box)
    expect_clean_exit(client)
    assert challenge.requests() == [None]


@pytest.mark.parametrize("answer", ["sign-in", "cancel"])
def test_proxy_sign_in(answer, launch, x11, server):
    # The proxy answers itself rather than forwarding: all the client sees
    # is a proxy that wants credentials. Chromium skips proxies for
    # loopback hosts unless told not to.
    proxy = FixtureServer()
    try:
        challenge = Challenge("Basic", proxy=True)
        proxy.pages["/via-proxy.html"] = challenge
        client = launch(f"--url={server.url('/via-proxy.html')}",
                        f"--proxy-server=http://127.0.0.1:{proxy.port}",
                        "--proxy-bypass-list=<-loopback>")
        box = x11.wait_window_named(client.pid, SIGN_IN)
        assert challenge.requests() == [None]
        [wid] = x11.windows(client.pid, include_transients=False)
        if answer == "sign-in":
            sign_in(x11, client, USER, PASSWORD)
            x11.wait_caption(wid, "Signed in")
            assert challenge.requests() == [None, None, (USER, PASSWORD)]
        else:
            x11.key(box, "Escape")
            x11.wait_gone(box)
            wait_requests(challenge, 1)
            assert client.alive()
            assert challenge.requests() == [None]
        assert not server.requested("/via-proxy.html")
        x11.request_close(wid)
        expect_clean_exit(client)
    finally:
        proxy.stop()


def test_script_request_gets_the_refusal_and_its_answer_serves_the_next(
        launch, x11, server):
    # A fetch made by script cannot be asked again for the page: it gets the
    # server's 401 at once, and the answer given meanwhile serves the next
    # request of that server and realm.
    challenge = Challenge("Basic")
    server.pages["/secret.html"] = challenge
    server.pages["/app.html"] = (200, {}, "<!doctype html><title>App</title>")
    client = launch(f"--url={server.url('/app.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "App")
    page = client.devtools.wait_page_url(server.url("/app.html"))
    fetch = "fetch('/secret.html').then(r => r.status)"
    assert client.devtools.evaluate(page, fetch) == 401
    sign_in(x11, client, USER, PASSWORD)
    assert client.devtools.evaluate(page, fetch) == 200
    assert challenge.requests() == [None, None, (USER, PASSWORD)]
    # The page itself stayed as it was.
    assert client.devtools.evaluate(page, "document.title") == "App"
    x11.request_close(wid)
    expect_clean_exit(client)


# Other windows while a box is up --------------------------------------------

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]

# The opener keeps its popup in `w`; its own title changes every 0.3 s, for
# as long as it runs.
OPENER = html("Tick 0", "", "let n = 0;"
              "setInterval(() => document.title = 'Tick ' + (++n), 300);"
              "onload = () => w = window.open('/popup.html', 'p',"
              " 'width=400,height=300');")


def refuse_unsigned(request):
    return (401, {"WWW-Authenticate": f'Basic realm="{REALM}"'},
            "<!doctype html><title>Server says no</title>")


@pytest.mark.parametrize("box", ["save-as", "sign-in"])
@pytest.mark.parametrize("mode", MODES)
def test_other_windows_go_on_while_a_box_is_up(mode, box, launch, x11,
                                                server):
    server.pages["/main.html"] = OPENER
    server.pages["/popup.html"] = html("Popup", "<a id=dl href=/file>get</a>")
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": 'attachment; filename="movie.bin"'},
        b"x" * 1000)
    server.pages["/secret.html"] = refuse_unsigned
    server.pages["/after.html"] = html("After")
    client = launch(*mode, f"--url={server.url('/main.html')}", devtools=True)
    popup_wid = x11.wait_window_named(client.pid, "Popup")
    [main_wid] = [wid for wid in x11.wait_windows(client.pid, 2)
                  if wid != popup_wid]
    main = client.devtools.wait_page_url(server.url("/main.html"))
    if box == "save-as":
        popup = client.devtools.wait_page_url(server.url("/popup.html"))
        client.devtools.evaluate(popup, "document.getElementById('dl').click()")
        dialog = x11.wait_window_named(client.pid, save_as(server.origin))
    else:
        client.devtools.evaluate(main, "w.location = '/secret.html'; 0")
        dialog = x11.wait_window_named(client.pid, "Sign in")
    assert x11.transient_for(dialog) == popup_wid

    # The other window's caption follows its page's timer.
    seen = set()
    wait_for(lambda: seen.add(x11.name(main_wid)) or len(seen) >= 3, 10,
             "three captions of the ticking window")
    # DevTools answers.
    assert client.devtools.evaluate(main, "6 * 7", timeout=5) == 42
    # The opener sends its popup elsewhere, and the window manager closes
    # the opener's window.
    client.devtools.evaluate(main, "w.location = '/after.html'; 0", timeout=5)
    x11.request_close(main_wid)
    x11.wait_gone(main_wid, timeout=10)
    assert x11.exists(dialog)

    x11.key(dialog, "Escape")
    x11.wait_gone(dialog)
    x11.wait_caption(popup_wid, "After")
    x11.request_close(popup_wid)
    expect_clean_exit(client)
