"""A page that failed for the network comes back by itself once its server
answers: the error page stays as it is meanwhile (caption included), and
nothing is tried again once the user has gone elsewhere or for a form.

The server that comes up late listens on the port the client was refused
on; its log shows every try that reached it.
"""

import json
import time

import pytest

from harness.checks import expect_clean_exit, shown_address
from harness.client import free_port
from harness.fixture_server import FixtureServer
from harness.waiting import wait_for

# The first tries come after 1 s and 5 s more: a try that was going to
# happen has reached the late server by then.
TRIES_S = 8


def html_page(title, body=""):
    return (200, {}, "<!doctype html><meta charset=utf-8>"
                     f"<title>{title}</title>{body}")


@pytest.fixture
def late_servers():
    started = []

    def start(port):
        started.append(FixtureServer(port=port))
        return started[-1]

    yield start
    for each in started:
        each.stop()


@pytest.mark.parametrize("mode", [pytest.param((), id="native"),
                                  pytest.param(("--use-views",), id="views")])
def test_start_page_comes_back_when_its_server_does(mode, launch, x11,
                                                    late_servers):
    url = f"http://127.0.0.1:{free_port()}/start?a=1"
    client = launch(*mode, f"--url={url}", devtools=True)
    error_caption = shown_address(url)
    [wid] = x11.wait_windows(client.pid, 1)
    x11.wait_caption(wid, error_caption)
    page = client.devtools.wait_page_url(url)
    assert "Failed to load URL" in client.devtools.evaluate(
        page, "document.body.innerText")
    entries = client.devtools.evaluate(page, "history.length")

    late = late_servers(int(url.split(":")[2].split("/")[0]))
    late.pages["/start"] = html_page("Back again", "<p id=own>back")
    # Every caption the window shows on the way is the error page's until
    # the page's own: no other page is ever seen in between.
    seen = []

    def back():
        seen.append(x11.name(wid))
        return seen[-1] == "Back again"
    wait_for(back, 20, "the page back")
    assert set(seen) <= {error_caption, "Back again"}, seen
    page = client.devtools.wait_page_url(url)
    assert client.devtools.evaluate(
        page, "document.getElementById('own').textContent") == "back"
    # The tries that failed added nothing to the history.
    assert client.devtools.evaluate(page, "history.length") <= entries + 1
    assert [r.method for r in late.requests
            if r.path == "/start?a=1"][-1] == "GET"

    x11.request_close(wid)
    expect_clean_exit(client)


def _go_elsewhere(client, page, server, late_url):
    client.devtools.evaluate(
        page, f"location.href = {json.dumps(server.url('/other.html'))}")
    return "Other"


def _go_back(client, page, server, late_url):
    # To the first entry: the failed address has entries of its own (the
    # client's error page is loaded over Chromium's).
    client.devtools.evaluate(page, "history.go(1 - history.length)")
    return "Before"


def _post_form(client, page, server, late_url):
    return None


@pytest.mark.parametrize("start,action", [
    # The user left the error page, for a new page or back in history.
    pytest.param("/before.html", _go_elsewhere, id="navigated"),
    pytest.param("/before.html", _go_back, id="back"),
    # A form sent to the address that failed.
    pytest.param("/form.html", _post_form, id="post"),
])
def test_no_retry(start, action, launch, x11, server, late_servers):
    port = free_port()
    late_url = f"http://127.0.0.1:{port}/send"
    server.pages["/before.html"] = html_page("Before")
    server.pages["/form.html"] = html_page(
        "Form", f"<form method=post action='{late_url}'>"
                "<input name=a value=1></form>"
                "<script>document.forms[0].submit()</script>")
    server.pages["/other.html"] = html_page("Other")
    client = launch(f"--url={server.url(start)}", devtools=True)
    [wid] = x11.wait_windows(client.pid, 1)
    if start == "/before.html":
        x11.wait_caption(wid, "Before")
        client.devtools.evaluate(
            client.devtools.wait_page_url(server.url(start)),
            f"location.href = {json.dumps(late_url)}")
    x11.wait_caption(wid, shown_address(late_url))
    page = client.devtools.wait_page_url(late_url)

    caption = action(client, page, server, late_url)
    if caption:
        x11.wait_caption(wid, caption)
    late = late_servers(port)
    late.pages["/send"] = html_page("Sent")
    time.sleep(TRIES_S)
    assert late.requests == []
    assert x11.name(wid) == (caption or shown_address(late_url))

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.openbox
@pytest.mark.parametrize("mode", [pytest.param((), id="native"),
                                  pytest.param(("--use-views",), id="views")])
def test_minimised_window_waits_until_shown(mode, launch, x11, late_servers):
    port = free_port()
    url = f"http://127.0.0.1:{port}/start"
    client = launch(*mode, f"--url={url}")
    [wid] = x11.wait_windows(client.pid, 1)
    x11.wait_caption(wid, shown_address(url))
    x11.xdotool("windowminimize", "--sync", wid)
    late = late_servers(port)
    late.pages["/start"] = html_page("Back again")
    time.sleep(TRIES_S)
    assert late.requests == []

    # Shown again, it tries at once, not after the next pause (30 s).
    shown = time.monotonic()
    x11.xdotool("windowactivate", "--sync", wid)
    x11.wait_caption(wid, "Back again", timeout=20)
    assert time.monotonic() - shown < 15

    x11.request_close(wid)
    expect_clean_exit(client)
