"""Window captions follow page titles, read from outside on both X11
properties a window manager may show: _NET_WM_NAME (UTF-8) and the legacy
WM_NAME (decoded by libX11 from the encoding it was written in)."""

import html
import json
import time

import pytest

from harness.checks import expect_clean_exit, shown_address
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]

# Chromium reports at most 4096 UTF-16 units of a title as its own (measured:
# a 5000-character <title> came out of DevTools' target list cut to 4096),
# while document.title keeps the whole text. The caption is the document's
# own title; 2000 characters stay clear of that cut.
LONG = ("Long title " + "0123456789" * 200)[:2000]
MIXED = ("T\U0001F600\U0001D11Ex \u00c9t\u00e9 \u4e2d\u6587 \u0416 "
         "\u05e9\u05dc\u05d5\u05dd")
C_LOCALE = {"LANG": "C", "LC_ALL": "C"}


def page(title=None, body="<p>content</p>", script=""):
    head = f"<title>{html.escape(title)}</title>" if title is not None else ""
    return (200, {}, "<!doctype html><meta charset=utf-8>"
                     f"{head}<body>{body}<script>{script}</script></body>")


def set_title(client, page_target, title):
    client.devtools.evaluate(page_target,
                             f"document.title = {json.dumps(title)}")


# A Views window starts with an empty caption, so an empty caption proves
# nothing until it replaced another: pages that expect one are reached from
# a titled page first.
BEFORE = "Before"


def go_on_from_titled_page(client, x11, url, next_path):
    """Waits for the titled page at `url` on its window's caption, then
    goes on to `next_path` of the same origin; returns the window."""
    wid = x11.wait_window_named(client.pid, BEFORE)
    target = client.devtools.wait_page_url(url)
    client.devtools.evaluate(target,
                             f"location.href = {json.dumps(next_path)}")
    return wid



@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("written,read,env", [
    pytest.param("Plain title", "Plain title", None, id="plain"),
    pytest.param("T\U0001F600\U0001D11Ex", "T\U0001F600\U0001D11Ex", None,
                 id="outside-bmp"),
    pytest.param(MIXED, MIXED, None, id="mixed-scripts"),
    # The caption must not depend on the user's locale: under LANG=C, Qt
    # alone writes the legacy WM_NAME as UTF-8 bytes labelled Latin-1.
    pytest.param(MIXED, MIXED, C_LOCALE, id="mixed-scripts-C-locale"),
    pytest.param('& <b> "', '& <b> "', None, id="markup-like"),
    # The document collapses runs of white space; the caption shows what
    # document.title reads.
    pytest.param("  two   spaces\tand tab  ", "two spaces and tab", None,
                 id="white-space"),
    pytest.param(LONG, LONG, None, id="2000-chars"),
])
def test_caption_is_page_title_after_load_and_script_change(
        mode, written, read, env, launch, x11, server):
    server.pages["/titled.html"] = page(written)
    client = launch(*mode, f"--url={server.url('/titled.html')}",
                    devtools=True, env=env)
    wid = x11.wait_window_named(client.pid, read)
    x11.wait_wm_names(wid, read)
    target = client.devtools.wait_page_url(server.url("/titled.html"))
    assert client.devtools.evaluate(target, "document.title") == read

    changed = read + " (changed by script)"
    set_title(client, target, changed)
    x11.wait_wm_names(wid, changed)

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("how", ["untitled-page", "title-cleared"])
def test_untitled_page_is_captioned_with_its_address(mode, how, launch, x11,
                                                     server):
    # As Chromium's tab names it; the engine still reports the document's
    # own title, which is empty (the title stays "" in the page).
    url = server.url("/page.html")
    server.pages["/page.html"] = page(None if how == "untitled-page"
                                      else "Titled")
    server.pages["/other.html"] = page(None)
    server.pages["/before.html"] = page(BEFORE)
    if how == "title-cleared":
        client = launch(*mode, f"--url={url}", devtools=True)
        target = client.devtools.wait_page_url(url)
        wid = x11.wait_window_named(client.pid, "Titled")
        x11.wait_wm_names(wid, "Titled")
        set_title(client, target, "")
    else:
        client = launch(*mode, f"--url={server.url('/before.html')}",
                        devtools=True)
        wid = go_on_from_titled_page(client, x11, server.url("/before.html"),
                                     "/page.html")
        target = client.devtools.wait_page_url(url)
    x11.wait_wm_names(wid, shown_address(url))
    assert client.devtools.evaluate(target, "document.title") == ""

    # The address changes, the title stays empty: within the document, and
    # to another untitled document.
    client.devtools.evaluate(target, "history.pushState(null, '', "
                                     "'/page.html?q=a%20b#part')")
    x11.wait_wm_names(wid, shown_address(url) + "?q=a b#part")
    client.devtools.evaluate(target, "location.href = '/other.html'")
    x11.wait_wm_names(wid, shown_address(server.url("/other.html")))

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", MODES)
def test_each_title_change_reaches_only_its_window(mode, launch, x11, server):
    server.pages["/main.html"] = page(
        "Main", script="onload = () => window.open('/popup.html', '_blank', "
                       "'width=400,height=300')")
    server.pages["/popup.html"] = page("Popup")
    client = launch(*mode, f"--url={server.url('/main.html')}",
                    devtools=True)
    x11.wait_captions(client.pid, ["Main", "Popup"])
    main_wid = x11.wait_window_named(client.pid, "Main")
    popup_wid = x11.wait_window_named(client.pid, "Popup")
    main = client.devtools.wait_page_url(server.url("/main.html"))
    popup = client.devtools.wait_page_url(server.url("/popup.html"))

    steps = [(popup, popup_wid, "Popup \U0001F600 changed"),
             (main, main_wid, "Main changed"),
             (popup, popup_wid, ""),
             (main, main_wid, "Main again")]
    captions = {main_wid: "Main", popup_wid: "Popup"}
    for target, wid, title in steps:
        set_title(client, target, title)
        # Untitled, the popup is named after its address.
        captions[wid] = title or shown_address(server.url("/popup.html"))
        x11.wait_wm_names(wid, captions[wid])
        for other, caption in captions.items():
            assert x11.wm_names(other) == (caption, caption), (
                f"after {title!r} went to {wid:#x}, window {other:#x}")

    for wid in (popup_wid, main_wid):
        x11.request_close(wid)
        x11.wait_gone(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("title,caption", [
    pytest.param("Arrived", "Arrived", id="titled"),
    pytest.param(None, None, id="untitled"),
])
def test_native_caption_is_reelhaven_until_first_title(title, caption, launch,
                                                       x11, server):
    caption = caption or shown_address(server.url("/slow.html"))
    release = server.hold("/slow.html")
    server.pages["/slow.html"] = page(title)
    client = launch(f"--url={server.url('/slow.html')}")

    wait_for(lambda: server.requested("/slow.html"), 20, "the page request")
    [wid] = x11.wait_windows(client.pid, 1)
    x11.wait_wm_names(wid, "Reelhaven")

    release.set()
    x11.wait_wm_names(wid, caption)
    assert x11.windows(client.pid) == [wid]

    x11.request_close(wid)
    expect_clean_exit(client)


# Host names as typed on the command line; the resolver rule sends every
# one of them to the fixture server, so nothing is looked up outside.
IDN_HOST = "b\u00fccher.invalid"
MIXED_SCRIPT_HOST = "\u0430pple.invalid"  # Cyrillic a: shown as punycode


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("host,title", [
    pytest.param("plain.invalid", None, id="ascii-host"),
    pytest.param(IDN_HOST, None, id="idn-host"),
    pytest.param("xn--bcher-kva.invalid", None, id="idn-host-typed-as-ace"),
    pytest.param(MIXED_SCRIPT_HOST, None, id="mixed-script-host"),
    # A document whose own title reads like Chromium's stand-in keeps it.
    pytest.param(IDN_HOST, "{host}:{port}/page.html", id="idn-title-like-url"),
])
def test_untitled_caption_is_the_same_on_every_host(mode, host, title, launch,
                                                    x11, server):
    # The address comes from the engine in its canonical form, so an
    # international host is shown in ASCII (Chromium's tab decodes those
    # its spoof checks allow).
    address = f"{host.encode('idna').decode()}:{server.port}/page.html"
    caption = address if title is None else title.format(host=host,
                                                          port=server.port)
    server.pages["/page.html"] = page(title and caption)
    server.pages["/before.html"] = page(BEFORE)
    before = f"http://{host}:{server.port}/before.html"
    client = launch(*mode, f"--url={before}",
                    "--host-resolver-rules=MAP * 127.0.0.1", devtools=True)
    wid = x11.wait_window_named(client.pid, BEFORE)
    first = client.devtools.wait_page(
        lambda p: p.get("url", "").endswith(f":{server.port}/before.html"),
        what="the titled page on its own host")
    client.devtools.evaluate(first, "location.href = '/page.html'")
    target = client.devtools.wait_page(
        lambda p: p.get("url", "").endswith(f":{server.port}/page.html"),
        what="the page on its own host")
    # The target's URL changes before its document does: until the page
    # commits, an evaluation may still reach the initial empty document,
    # whose readyState is "complete" too, and a title set there is lost.
    wait_for(lambda: client.devtools.evaluate(
        target, "location.pathname == '/page.html' && "
                "document.readyState == 'complete'"), 10, "the page to load")
    assert x11.windows(client.pid) == [wid]
    x11.wait_wm_names(wid, caption)

    # Titled, then untitled again: Chromium reports the URL text once more.
    set_title(client, target, "Titled for a while")
    x11.wait_wm_names(wid, "Titled for a while")
    set_title(client, target, "")
    x11.wait_wm_names(wid, address)

    x11.request_close(wid)
    expect_clean_exit(client)


# A page that sets its title thousands of times a second: each tick of its
# timer sets a batch of titles, for `ms` milliseconds, then `last`.
# `window.storming` counts the ticks.
STORM = """
window.storm = (ms, last) => {
    window.storming = 0;
    const end = performance.now() + ms;
    (function tick() {
        if (performance.now() >= end) {
            document.title = last;
            return;
        }
        for (let i = 0; i < 25; i++)
            document.title = 'Storm ' + (window.storming * 25 + i);
        window.storming++;
        setTimeout(tick, 0);
    })();
};
"""


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("last", [
    pytest.param("Calm again", id="titled"),
    pytest.param("", id="untitled"),
])
def test_title_storm_lands_its_last_title_and_closes_at_once(
        mode, last, launch, x11, server):
    url = server.url("/storm.html")
    server.pages["/storm.html"] = page("Storm", script=STORM)
    client = launch(*mode, f"--url={url}", devtools=True)
    wid = x11.wait_window_named(client.pid, "Storm")
    target = client.devtools.wait_page_url(url)

    # A storm of two seconds, then its last title.
    client.devtools.evaluate(target, f"storm(2000, {json.dumps(last)})")
    x11.wait_wm_names(wid, last or shown_address(url))
    assert client.devtools.evaluate(target, "document.title") == last

    # A storm without end: the window still closes at once.
    client.devtools.evaluate(target, "storm(Infinity, '')")
    wait_for(lambda: client.devtools.evaluate(target, "window.storming") > 50,
             10, "the storm to be under way")
    started = time.monotonic()
    x11.request_close(wid)
    code = client.wait_exit(30)
    took = time.monotonic() - started
    assert code == 0, f"reelhaven exited with {code}"
    assert took < 5, f"the close took {took:.1f}s"
    client.wait_no_leftovers()
