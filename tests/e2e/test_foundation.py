"""The client's foundation seen from outside: start-up, captions, popups and
the last-window quit, downloads through the save dialog, the process tree,
and odd command lines."""

import os
import signal
import urllib.parse

import pytest

from harness.checks import (assert_still_running, browser_windows,
                            click_when_drawn, expect_clean_exit, html)
from harness import process_tree
from harness.waiting import WaitTimeout, wait_for






# 1. Start page --------------------------------------------------------------

@pytest.mark.parametrize("args", [
    pytest.param((), id="no-switches"),
    pytest.param(("--url=",), id="empty-url"),
    pytest.param(("--url",), id="url-without-value"),
])
def test_start_page_in_window_captioned_reelhaven(args, launch, x11, server,
                                                   service_host):
    # Chromium's own --host-resolver-rules (forwarded like every switch) sends
    # the service's host to the fixture server, whose answer is held back:
    # until it comes, the caption must stay the one given at creation.
    start_url = f"http://{service_host}/?cefapp=true"
    hostname = urllib.parse.urlsplit(start_url).hostname
    release = server.hold("/?cefapp=true")
    server.pages["/"] = html("Service start page")
    client = launch(
        *args, f"--host-resolver-rules=MAP {hostname} 127.0.0.1:{server.port}",
        devtools=True)

    request = wait_for(lambda: server.requested("/?cefapp=true"), 20,
                       "the start page request")
    host_header = {k.lower(): v for k, v in request.headers.items()}["host"]
    assert host_header.lower() == service_host.lower()
    # Read by caption, not by window id: see the note in harness/x11.py.
    assert x11.wait_captions(client.pid, ["Reelhaven"]) == ["Reelhaven"]

    release.set()
    wid = x11.wait_window_named(client.pid, "Service start page")
    assert x11.windows(client.pid) == [wid]
    page = client.devtools.wait_page_url(start_url)
    assert client.devtools.evaluate(page, "location.href") == start_url

    x11.request_close(wid)
    expect_clean_exit(client)


# 2. --url and the caption ---------------------------------------------------

@pytest.mark.parametrize("views", [
    pytest.param(False, id="native"),
    pytest.param(True, id="views-openbox", marks=pytest.mark.openbox),
])
def test_url_page_title_becomes_caption(views, launch, x11, server):
    title = "Fixture page \u2014 \u00e9t\u00e9 \U0001F600"
    server.pages["/titled.html"] = html(title, "<p>hello")
    client = launch(f"--url={server.url('/titled.html')}",
                    *(["--use-views"] if views else []), devtools=True)

    [wid] = browser_windows(x11, client, title)
    assert server.requested("/titled.html"), server.paths()
    if views:
        assert x11.geometry(wid)[2:] == (800, 600)

    page = client.devtools.wait_page_url(server.url("/titled.html"))
    assert_still_running(client, x11, wid, page, "Later title")

    x11.request_close(wid)
    expect_clean_exit(client)


# 3-5. Popups and the last-window quit ---------------------------------------

@pytest.mark.parametrize("opened_by", ["script", "click"])
def test_popup_keeps_process_alive_after_main_window_closes(
        opened_by, launch, x11, server):
    open_popup = "window.open('/popup.html', '_blank', 'width=320,height=240')"
    if opened_by == "script":
        main = html("Main", script=f"onload = () => {open_popup}")
    else:
        main = html("Main", '<button id=b style="width:100%;height:400px" '
                            f'onclick="{open_popup}">open</button>')
    server.pages["/main.html"] = main
    server.pages["/popup.html"] = html("Popup")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)

    if opened_by == "click":
        [main_wid] = browser_windows(x11, client, "Main")
        click_when_drawn(client, x11, main_wid, server.url("/main.html"), 100,
                         100, lambda: x11.find(client.pid, "Popup"),
                         "the popup")
    main_wid, popup_wid = browser_windows(x11, client, "Main", "Popup")
    assert x11.geometry(popup_wid)[2:] == (320, 240)

    x11.request_close(main_wid)
    x11.wait_gone(main_wid)
    popup_page = client.devtools.wait_page_url(server.url("/popup.html"))
    assert_still_running(client, x11, popup_wid, popup_page, "Popup alone")

    x11.request_close(popup_wid)
    expect_clean_exit(client)


# Windows: 0 = main, 1 = first popup (sized by the page), 2 = second popup
# (no size asked for).
@pytest.mark.parametrize("order,views", [
    pytest.param((2, 1, 0), False, id="reverse-of-creation"),
    pytest.param((0, 2, 1), False, id="main-then-popups-in-reverse"),
    pytest.param((0, 2, 1), True, id="views-openbox-main-then-popups-in-reverse",
                 marks=pytest.mark.openbox),
])
def test_process_ends_only_with_last_window(order, views, launch, x11, server):
    server.pages["/main.html"] = html("Main", script="""onload = () => {
        window.open('/popup1.html', '_blank', 'width=300,height=200');
        window.open('/popup2.html');
    }""")
    server.pages["/popup1.html"] = html("Popup one")
    server.pages["/popup2.html"] = html("Popup two")
    client = launch(f"--url={server.url('/main.html')}",
                    *(["--use-views"] if views else []), devtools=True)

    windows = browser_windows(x11, client, "Main", "Popup one", "Popup two")
    paths = ["/main.html", "/popup1.html", "/popup2.html"]

    for step, index in enumerate(order):
        x11.request_close(windows[index])
        x11.wait_gone(windows[index])
        if step == len(order) - 1:
            break
        survivor = order[step + 1]
        page = client.devtools.wait_page_url(server.url(paths[survivor]))
        assert_still_running(client, x11, windows[survivor], page,
                             f"after closing {step + 1}")
    expect_clean_exit(client)


def test_popup_closing_itself_leaves_main_window(launch, x11, server):
    server.pages["/main.html"] = html(
        "Main", script="onload = () => window.open('/popup.html', '_blank', "
                       "'width=300,height=200')")
    server.pages["/popup.html"] = html(
        "Popup", '<button style="width:100%;height:180px" '
                 'onclick="window.close()">close me</button>')
    client = launch(f"--url={server.url('/main.html')}", devtools=True)

    main_wid, popup_wid = browser_windows(x11, client, "Main", "Popup")
    click_when_drawn(client, x11, popup_wid, server.url("/popup.html"), 150,
                     90, lambda: not x11.exists(popup_wid),
                     "the popup to close itself")

    assert x11.windows(client.pid) == [main_wid]
    page = client.devtools.wait_page_url(server.url("/main.html"))
    assert_still_running(client, x11, main_wid, page, "Main alone")
    assert len(client.devtools.pages()) == 1

    x11.request_close(main_wid)
    expect_clean_exit(client)


# 6. Downloads ---------------------------------------------------------------

def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


@pytest.mark.parametrize("served_name,answer,saved_name", [
    pytest.param("report.csv", "Return", "report.csv", id="accept"),
    pytest.param("report.csv", "Escape", None, id="cancel-escape"),
    pytest.param("report.csv", "WM_DELETE", None, id="cancel-close-dialog"),
    pytest.param("../../evil.sh", "Return", "evil.sh", id="hostile-name"),
    pytest.param("..\\\\..\\\\evil.sh", "Return", "evil.sh",
                 id="hostile-name-backslashes"),
])
def test_download_goes_through_save_as_dialog(
        served_name, answer, saved_name, launch, x11, server, home, tmp_path):
    content = b"id,value\n1,reelhaven download\n"
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": f'attachment; filename="{served_name}"'},
        content)
    server.pages["/main.html"] = html("Downloads", '<a id=dl href="/file">get</a>')
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    [main_wid] = browser_windows(x11, client, "Downloads")
    page = client.devtools.wait_page_url(server.url("/main.html"))

    client.devtools.evaluate(page, "document.getElementById('dl').click()")
    dialog = x11.wait_window_named(client.pid, "Save As")
    if answer == "WM_DELETE":
        x11.request_close(dialog)
    else:
        x11.key(dialog, answer)
    x11.wait_gone(dialog)

    downloads = home / "Downloads"
    if saved_name:
        target = downloads / saved_name
        wait_for(lambda: target.is_file() and target.read_bytes() == content,
                 20, f"{target} with the served content")
        assert os.listdir(downloads) == [saved_name]
    assert x11.windows(client.pid) == [main_wid]
    assert_still_running(client, x11, main_wid, page, "After the dialog")
    # Nothing named like the download anywhere else: not in the working
    # directory, not above the download folder.
    stray = [path for path in files_under(tmp_path)
             if os.path.basename(path) in ("report.csv", "evil.sh")
             or path.endswith(".crdownload")]
    expected = [os.path.join("home", "Downloads", saved_name)] if saved_name else []
    assert stray == expected
    if not saved_name:
        assert os.listdir(downloads) == []

    x11.request_close(main_wid)
    expect_clean_exit(client)


# 7. Process tree ------------------------------------------------------------

def test_every_process_is_the_client_executable(launch, x11, server):
    # A frame of another site (a renderer of its own) and a popup: a page
    # opens windows on its own site only (others go to the desktop's
    # browser), frames load from any site.
    server.pages["/main.html"] = html(
        "Main", f"<iframe src='http://localhost:{server.port}/other.html'>"
                "</iframe>",
        script="onload = () => window.open('/popup.html', '_blank', "
               "'width=300,height=200')")
    server.pages["/other.html"] = html("Other origin")
    server.pages["/popup.html"] = html("Popup")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    ids = browser_windows(x11, client, "Main", "Popup")
    wait_for(lambda: server.requested("/other.html"), 20,
             "the other site's frame")

    children = client.descendants()
    assert children, "no sub-process under the client"
    foreign = {pid: process_tree.command_line(pid) for pid in children
               if process_tree.executable(pid) not in (None, client.binary)}
    assert foreign == {}

    for wid in ids:
        x11.request_close(wid)
    expect_clean_exit(client)


def test_leftover_check_sees_a_live_helper(launch, x11, server):
    """The check behind every clean exit finds helpers that are still alive,
    also one that has left the client's process tree."""
    server.pages["/main.html"] = html("Main")
    client = launch(f"--url={server.url('/main.html')}")
    browser_windows(x11, client, "Main")
    helpers = client.descendants()
    assert helpers, "no sub-process under the client"
    assert set(helpers) <= set(client.leftovers())

    # A helper that cannot end (stopped), orphaned by the client's death.
    stray = helpers[-1]
    os.kill(stray, signal.SIGSTOP)
    os.kill(client.pid, signal.SIGKILL)
    client.wait_exit(10)
    assert process_tree.parent(stray) != client.pid
    assert stray in client.leftovers()
    with pytest.raises(WaitTimeout):
        client.wait_no_leftovers(timeout=1)


# 8. Odd command lines -------------------------------------------------------

@pytest.mark.parametrize("args", [
    pytest.param([], id="no-switches"),
    pytest.param([b"--url=not a url"], id="not-a-url"),
    pytest.param([b"--url={origin}/" + b"a" * 100_000], id="100KB-url"),
    pytest.param([b"--url=\xff\xfe\x80bad\xc3("], id="invalid-utf8"),
    pytest.param([b"--url=http://[::1"], id="unclosed-ipv6-host"),
])
def test_odd_command_line_still_gives_a_closable_window(args, launch, x11,
                                                         server):
    args = [a.replace(b"{origin}", server.origin.encode()) for a in args]
    client = launch(*args)
    x11.wait_windows(client.pid, 1, timeout=30)
    # Whatever the page turned out to be, it has reached the window once the
    # caption has left its creation value; that window is the one to close.
    wid = wait_for(
        lambda: next((w for w, caption in x11.names(client.pid).items()
                      if caption != "Reelhaven"), None),
        20, "the page to reach the window's caption")
    assert x11.windows(client.pid) == [wid]
    x11.request_close(wid)
    expect_clean_exit(client)
