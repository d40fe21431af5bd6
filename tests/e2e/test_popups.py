"""Windows a page opens and then fills: content an opener writes into a
blank popup (as payment and sign-in flows do), a blank popup the opener
later sends to a page, and a target=_blank link to a page. (A popup's life
and the last window: test_popups_last_window.py; a target=_blank link whose
load is a download: test_downloads.py.)"""


import pytest

from harness.checks import assert_still_running, browser_windows, html
from harness.checks import expect_clean_exit
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]

OPENER = "/opener.html"
MARKER = "written into the popup"

# What the opener page runs, per way of filling a blank popup. Each leaves
# the popup titled "Written" with MARKER in an element #m, and keeps the
# popup's window object in `w`.
WRITES = {
    "document-write": (
        "w = window.open('', 'pay', 'width=400,height=300');"
        "w.document.write('<title>Written</title><p id=m>" + MARKER + "</p>');"
        "w.document.close();"),
    "body-innerHTML": (
        "w = window.open('', 'pay', 'width=400,height=300');"
        "w.document.body.innerHTML = '<p id=m>" + MARKER + "</p>';"
        "w.document.title = 'Written';"),
    "append-to-about-blank": (
        "w = window.open('about:blank');"
        "const p = w.document.createElement('p');"
        "p.id = 'm'; p.textContent = '" + MARKER + "';"
        "w.document.body.appendChild(p); w.document.title = 'Written';"),
    # about:blank with a query and a fragment is still the empty document.
    "about-blank-with-query": (
        "w = window.open('about:blank?pay#top', 'pay', 'width=400,height=300');"
        "w.document.write('<title>Written</title><p id=m>" + MARKER + "</p>');"
        "w.document.close();"),
    # Opened on a page that has not arrived yet: the write replaces the
    # navigation, as in a browser.
    "written-before-its-page-arrives": (
        "w = window.open('/held.html', 'pay', 'width=400,height=300');"
        "w.document.write('<title>Written</title><p id=m>" + MARKER + "</p>');"
        "w.document.close();"),
    # The written markup carries its own script, which must run once, in
    # the popup, with the opener reachable.
    "script-in-markup": (
        "w = window.open('', 'pay', 'width=400,height=300');"
        "w.document.write('<title>Written</title><script>"
        "opener.scriptRuns = (opener.scriptRuns || 0) + 1;"
        "document.write(\"<p id=m>" + MARKER + "</p>\");"
        "</scr' + 'ipt>');"
        "w.document.close();"),
}

# The popup's own view of itself, once it has drawn a frame: the written
# text, as shown.
DRAWN_TEXT = ("new Promise(done => requestAnimationFrame(() => "
              "requestAnimationFrame(() => done(["
              "document.visibilityState, "
              "(document.getElementById('m') || {}).textContent]))))")


def _popup_page(client, title, timeout=20):
    def titled(page):
        assert client.alive(), f"reelhaven ended (exit {client.proc.poll()})"
        return page.get("title") == title
    return client.devtools.wait_page(titled, timeout,
                                     f"a page titled {title!r}")


def _open_blank_popup_and_write(mode, how, launch, x11, server):
    """Starts the client on the opener page and fills a blank popup `how`;
    returns (client, opener page, main window, popup window, popup page)."""
    server.pages[OPENER] = html("Opener", "<p>opener</p>")
    server.pages["/held.html"] = html("Held page")
    server.hold("/held.html")
    client = launch(*mode, f"--url={server.url(OPENER)}", devtools=True)
    [main_wid] = browser_windows(x11, client, "Opener")
    opener = client.devtools.wait_page_url(server.url(OPENER))
    if how == "written-after-shown":
        # A slow opener: the popup is on screen, blank, before anything is
        # written into it.
        client.devtools.evaluate(
            opener, "w = window.open('', 'pay', 'width=400,height=300'); 1")
        x11.wait_windows(client.pid, 2)
        client.devtools.evaluate(opener, WRITES["document-write"].split(
            ";", 1)[1] + "1")
    else:
        client.devtools.evaluate(opener, WRITES[how] + "1")
    popup_wid = x11.wait_window_named(client.pid, "Written")
    popup = _popup_page(client, "Written")
    assert client.devtools.evaluate(popup, DRAWN_TEXT) == ["visible", MARKER]
    assert client.alive(), "reelhaven ended after the popup was drawn"
    return client, opener, main_wid, popup_wid, popup


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("how", [*WRITES, "written-after-shown"])
def test_blank_popup_shows_what_the_opener_wrote(mode, how, launch, x11,
                                                  server):
    client, opener, main_wid, popup_wid, popup = _open_blank_popup_and_write(
        mode, how, launch, x11, server)
    assert sorted(x11.windows(client.pid)) == sorted([main_wid, popup_wid])
    if how == "script-in-markup":
        assert client.devtools.evaluate(opener, "scriptRuns") == 1
    assert_still_running(client, x11, main_wid, opener, "Opener still here")

    for wid in (popup_wid, main_wid):
        x11.request_close(wid)
        x11.wait_gone(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", MODES)
def test_opener_keeps_its_hold_on_a_written_popup(mode, launch, x11, server):
    client, opener, main_wid, popup_wid, popup = _open_blank_popup_and_write(
        mode, "document-write", launch, x11, server)
    # Same origin both ways, after the popup is on screen.
    assert client.devtools.evaluate(
        opener, "[w.document.title, w.opener === window, w.closed]") == [
            "Written", True, False]
    assert client.devtools.evaluate(
        popup, "[opener.document.title, opener.location.href]") == [
            "Opener", server.url(OPENER)]

    # Later writes land in the same document, and reach the window.
    client.devtools.evaluate(
        opener, "w.document.body.insertAdjacentHTML('beforeend', "
                "'<p id=later>written later</p>'); "
                "w.document.title = 'Retitled by opener'; 1")
    x11.wait_wm_names(popup_wid, "Retitled by opener")
    popup = _popup_page(client, "Retitled by opener")
    assert client.devtools.evaluate(
        popup, "document.getElementById('later').textContent") == (
            "written later")
    assert client.devtools.evaluate(
        popup, "document.getElementById('m').textContent") == MARKER

    # The opener may close what it opened.
    client.devtools.evaluate(opener, "w.close(); 1")
    x11.wait_gone(popup_wid)
    wait_for(lambda: client.devtools.evaluate(opener, "w.closed"), 10,
             "the opener to see its popup closed")
    assert x11.windows(client.pid) == [main_wid]
    assert_still_running(client, x11, main_wid, opener, "Popup gone")

    x11.request_close(main_wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", MODES)
def test_new_window_with_a_page_stays_open(mode, launch, x11, server):
    # The counterpart of the download case (test_downloads.py): a
    # target=_blank link to a page keeps its window.
    server.pages["/page.html"] = html("Linked page", "<p>linked")
    server.pages[OPENER] = html(
        "Opener", '<a id=go href="/page.html" target="_blank">go</a>')
    client = launch(*mode, f"--url={server.url(OPENER)}", devtools=True)
    [main_wid] = browser_windows(x11, client, "Opener")
    opener = client.devtools.wait_page_url(server.url(OPENER))

    client.devtools.evaluate(opener, "document.getElementById('go').click()")
    main_wid, page_wid = browser_windows(x11, client, "Opener", "Linked page")
    page = client.devtools.wait_page_url(server.url("/page.html"))
    assert_still_running(client, x11, page_wid, page, "Linked page stays")

    for wid in (main_wid, page_wid):
        x11.request_close(wid)
        x11.wait_gone(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", MODES)
def test_blank_popup_later_sent_to_a_page(mode, launch, x11, server):
    # The usual start of a payment flow: a named blank window first, then
    # the opener sends it somewhere (here by a form aimed at its name).
    server.pages["/pay.html"] = html("Payment page", "<p>pay")
    server.pages[OPENER] = html(
        "Opener", '<form id=f action="/pay.html" target="pay"></form>')
    client = launch(*mode, f"--url={server.url(OPENER)}", devtools=True)
    [main_wid] = browser_windows(x11, client, "Opener")
    opener = client.devtools.wait_page_url(server.url(OPENER))

    client.devtools.evaluate(
        opener, "w = window.open('', 'pay', 'width=400,height=300'); 1")
    x11.wait_windows(client.pid, 2)
    client.devtools.evaluate(opener, "document.getElementById('f').submit()")
    main_wid, pay_wid = browser_windows(x11, client, "Opener", "Payment page")
    pay = client.devtools.wait_page(
        lambda p: p.get("url", "").startswith(server.url("/pay.html")))
    assert client.devtools.evaluate(opener, "w.document.title") == (
        "Payment page")
    assert_still_running(client, x11, pay_wid, pay, "Paying")

    for wid in (pay_wid, main_wid):
        x11.request_close(wid)
        x11.wait_gone(wid)
    expect_clean_exit(client)
