"""The client under stress and hostile input, seen from outside: dead and
hung renderers, closes that come at awkward moments, many windows at once,
odd start addresses, helper switches given by hand, and hostile download
names. (Hostile failed addresses are in test_error_page.py, with the error
page they end up in.)"""

import os
import signal
import time
import unicodedata

import pytest
import websocket
from Xlib import X

from harness.checks import (browser_windows, click_when_drawn,
                            expect_clean_exit, html)
from harness import process_tree
from harness.devtools import DevToolsError
from harness.engine import qt_webengine
from harness.waiting import wait_for





def close_one_by_one(x11, client, windows):
    """Closes `windows` ({id: caption}) in turn; after each close the others
    must still be there under their captions."""
    left = dict(windows)
    for wid in list(windows):
        x11.request_close(wid)
        x11.wait_gone(wid)
        del left[wid]
        if left:
            assert client.alive(), "reelhaven ended with windows open"
            assert x11.wait_captions(client.pid, left.values())
    expect_clean_exit(client)


def click_for_caption(client, x11, wid, url, caption):
    """Clicks into the page at `url` once it draws; its click handler sets
    `caption`."""
    click_when_drawn(client, x11, wid, url, 100, 100,
                     lambda: x11.name(wid) == caption,
                     f"the caption {caption!r}")


def answers(client, page, timeout):
    """Whether the page's renderer evaluates a script within `timeout`."""
    try:
        return client.devtools.evaluate(page, "1 + 1", timeout=timeout) == 2
    except (DevToolsError, OSError, websocket.WebSocketException):
        return False


def renderers(client):
    """Pids of the renderer processes: Chromium forks them from its zygotes,
    which are the client's own children."""
    zygotes = {pid for pid in client.descendants()
               if process_tree.parent(pid) == client.pid}
    return [pid for pid in client.descendants()
            if process_tree.parent(pid) in zygotes]


def gone(pid):
    return process_tree.executable(pid) is None


# 1. Killed renderer ---------------------------------------------------------

@pytest.mark.parametrize("signal_number", [signal.SIGKILL, signal.SIGSEGV],
                         ids=["SIGKILL", "SIGSEGV"])
@pytest.mark.parametrize("captions", [("Main",), ("Main", "Popup")],
                         ids=["one-window", "with-popup"])
def test_killed_renderer_leaves_every_window(captions, signal_number, launch,
                                             x11, server):
    opens_popup = ("onload = () => window.open('/popup.html', '_blank', "
                   "'width=300,height=200')")
    server.pages["/main.html"] = html(
        "Main", script=opens_popup if "Popup" in captions else "")
    server.pages["/popup.html"] = html("Popup")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    windows = dict(zip(browser_windows(x11, client, *captions), captions))
    wait_for(lambda: len(client.devtools.pages()) == len(captions), 20,
             "a DevTools page per window")

    victims = wait_for(lambda: renderers(client), 20, "a renderer process")
    for pid in victims:
        os.kill(pid, signal_number)
    wait_for(lambda: all(gone(pid) for pid in victims), 10,
             "the renderers to die")
    # The browser has taken note once it no longer lists their pages.
    # Chromium 134 (Qt WebEngine 6.8 and later) keeps a crashed page's
    # target listed; there the checks below stand alone.
    if not (qt_webengine() and qt_webengine() >= (6, 8)):
        wait_for(lambda: not client.devtools.pages(), 10,
                 "the pages of the dead renderer to leave the DevTools list")

    assert client.alive(), "reelhaven ended with its renderer"
    assert x11.wait_captions(client.pid, captions)
    assert sorted(x11.windows(client.pid)) == sorted(windows)
    close_one_by_one(x11, client, windows)


# 2. Hung pages --------------------------------------------------------------

@pytest.mark.parametrize("script,click", [
    # Hangs once the test lets it (the answer to /go), before the close.
    pytest.param("fetch('/go').then(() => { for (;;) {} })", False,
                 id="busy-page"),
    # Hangs when asked whether it may close.
    pytest.param("onbeforeunload = () => { for (;;) {} }", False,
                 id="busy-beforeunload"),
    # After a click the page may ask before it goes; a hung one never asks.
    pytest.param("onbeforeunload = () => { for (;;) {} }", True,
                 id="busy-beforeunload-after-click"),
])
def test_hung_page_still_closes(script, click, launch, x11, server):
    go = server.hold("/go")
    server.pages["/go"] = (200, {}, "")
    server.pages["/hang.html"] = html(
        "Hang", '<button style="width:100%;height:400px" '
                "onclick=\"document.title='Clicked'\">b</button>", script)
    client = launch(f"--url={server.url('/hang.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Hang")
    page = client.devtools.wait_page_url(server.url("/hang.html"))
    if click:
        click_for_caption(client, x11, wid, server.url("/hang.html"),
                          "Clicked")
    go.set()
    if "/go" in script:
        wait_for(lambda: not answers(client, page, 0.5), 10,
                 "the page to stop answering")

    started = time.monotonic()
    x11.request_close(wid)
    # Waited for well past the bound, so that a slow close is measured and
    # reported as such.
    code = client.wait_exit(30)
    took = time.monotonic() - started
    assert code == 0, f"reelhaven exited with {code}"
    assert took < 10, f"the close took {took:.1f}s"
    client.wait_no_leftovers()


# 3. Closes that come twice or early -----------------------------------------

@pytest.mark.parametrize("held,closes", [
    pytest.param(False, 2, id="twice"),
    pytest.param(True, 1, id="while-held"),
    pytest.param(True, 2, id="twice-while-held"),
])
def test_close_twice_or_during_load_exits_cleanly(held, closes, launch, x11,
                                                  server):
    server.pages["/page.html"] = html("Page")
    release = server.hold("/page.html") if held else None
    client = launch(f"--url={server.url('/page.html')}")
    if held:
        wait_for(lambda: server.requested("/page.html"), 20,
                 "the held request")
    caption = "Reelhaven" if held else "Page"
    [wid] = browser_windows(x11, client, caption)

    for _ in range(closes):
        x11.request_close(wid)
    # Everything the window shows until it goes: the aborted load must not
    # bring an error page (untitled, so an empty caption) or anything else.
    seen = set()
    deadline = time.monotonic() + 20
    while client.alive() and time.monotonic() < deadline:
        seen.update(x11.names(client.pid).values())
        time.sleep(0.01)
    assert seen <= {caption}
    expect_clean_exit(client)
    if held:
        release.set()
        assert server.paths().count("/page.html") == 1


def test_close_twice_with_beforeunload_asks_once(launch, x11, server):
    server.pages["/page.html"] = html(
        "Page", '<button style="width:100%;height:400px" '
                "onclick=\"document.title='Edited'\">b</button>",
        "onbeforeunload = e => { e.preventDefault(); e.returnValue = ''; }")
    client = launch(f"--url={server.url('/page.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Page")
    # The page may ask only after a gesture.
    click_for_caption(client, x11, wid, server.url("/page.html"), "Edited")

    x11.request_close(wid)
    x11.request_close(wid)
    box = wait_for(lambda: [w for w, c in x11.names(client.pid).items()
                            if c == "Leave site?"], 20,
                   "the page's question")
    assert len(box) == 1, "asked twice"
    x11.key(box[0], "Return")
    expect_clean_exit(client)


# 4. Closes while the save dialog is open ------------------------------------

def new_files(root, before):
    """Files under `root` that are not in `before`, apart from Qt's own:
    its file dialog keeps its last folder in QtProject.conf, and Mesa and Qt
    keep shader caches. Neither holds anything of a download."""
    found = set(files_under(root)) - before
    return sorted(path for path in found
                  if not path.startswith(os.path.join("home", ".cache", ""))
                  and path not in (
                      os.path.join("home", ".config", "QtProject.conf"),
                      # Held for a moment while Qt writes that file.
                      os.path.join("home", ".config",
                                   "QtProject.conf.lock")))


def files_under(root):
    return [os.path.relpath(os.path.join(folder, name), root)
            for folder, _, names in os.walk(root) for name in names]


# The save dialog is a dialog of the window whose page asked, and not
# modal: a window manager's close of that window, or the page's own
# window.close(), takes effect at once, takes the dialog with it, and the
# download it was asking about is cancelled, leaving nothing behind.
@pytest.mark.parametrize("closer", ["window-manager", "popup-script"])
def test_close_while_save_dialog_is_open(closer, launch, x11, server,
                                         tmp_path):
    content = b"id,value\n1,closing\n"
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": 'attachment; filename="report.csv"'}, content)
    # The popup asks for the download and closes itself a second later,
    # while the dialog is up.
    server.pages["/popup.html"] = html(
        "Popup", "<a id=dl href=/file>get</a>",
        "function go() { document.getElementById('dl').click();"
        " setTimeout(() => window.close(), 1000); }")
    opens_popup = ("onload = () => window.open('/popup.html', '_blank', "
                   "'width=300,height=200')")
    server.pages["/main.html"] = html(
        "Main", "<a id=dl href=/file>get</a>",
        opens_popup if closer == "popup-script" else "")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    captions = ["Main", "Popup"] if closer == "popup-script" else ["Main"]
    windows = dict(zip(browser_windows(x11, client, *captions), captions))
    before = set(files_under(tmp_path))

    if closer == "window-manager":
        [host] = windows
        page = client.devtools.wait_page_url(server.url("/main.html"))
        client.devtools.evaluate(page, "document.getElementById('dl').click()")
        dialog = x11.wait_window_named(client.pid, "Save As")
        x11.request_close(host)
    else:
        host = x11.wait_window_named(client.pid, "Popup")
        page = client.devtools.wait_page_url(server.url("/popup.html"))
        client.devtools.evaluate(page, "go()")
        dialog = x11.wait_window_named(client.pid, "Save As")
    x11.wait_gone(host)
    x11.wait_gone(dialog)
    del windows[host]
    if not windows:
        expect_clean_exit(client)
    assert new_files(tmp_path, before) == []
    if windows:
        close_one_by_one(x11, client, windows)


# 5. Many popups at once -----------------------------------------------------

POPUPS = 50


def test_page_opening_many_popups(launch, x11, server, record_property):
    server.pages["/main.html"] = html("Main", script=f"""
        function openAll() {{
          for (let i = 0; i < {POPUPS}; ++i)
            window.open('/popup.html?' + i, '_blank', 'width=200,height=150');
        }}""")
    server.pages["/popup.html"] = lambda request: html(
        "Popup " + request.path.split("?", 1)[1])
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    [main] = browser_windows(x11, client, "Main")
    page = client.devtools.wait_page_url(server.url("/main.html"))
    before = process_tree.pss_kib([client.pid, *client.descendants()])

    client.devtools.evaluate(page, "openAll()")
    captions = ["Main"] + [f"Popup {i}" for i in range(POPUPS)]
    x11.wait_captions(client.pid, captions, timeout=60)
    after = process_tree.pss_kib([client.pid, *client.descendants()])
    per_popup = (after - before) / POPUPS
    record_property("pss_kib_per_popup", round(per_popup))
    print(f"\nPSS: {before} KiB with one window, {after} KiB with "
          f"{POPUPS} popups more: {per_popup:.0f} KiB per popup")

    popups = [wid for wid, caption in x11.names(client.pid).items()
              if caption != "Main"]
    assert len(popups) == POPUPS
    for wid in popups:
        x11.request_close(wid)
    x11.wait_captions(client.pid, ["Main"], timeout=30)
    assert client.alive()
    x11.request_close(main)
    expect_clean_exit(client)


# 6. Odd start addresses -----------------------------------------------------
# (Text that is no URL, an unclosed IPv6 host, invalid UTF-8 and 100 KB are
# in test_foundation.py; a file: address of a missing file, with its error
# page, in test_error_page.py.)

@pytest.mark.parametrize("url,caption,alert", [
    pytest.param("javascript:alert('hello')", "Reelhaven", True,
                 id="javascript-alert"),
    pytest.param("javascript:void(document.title='Set by script')",
                 "Set by script", False, id="javascript-title"),
    pytest.param("data:text/html,<title>Data page</title><p>hello",
                 "Data page", False, id="data-html"),
    # Nothing handles the scheme: the load is aborted, which shows nothing.
    pytest.param("reelhaven-unknown:thing", "Reelhaven", False,
                 id="unknown-scheme"),
])
def test_odd_start_url_gives_a_working_window(url, caption, alert, launch,
                                              x11):
    client = launch(f"--url={url}", devtools=True)
    [wid] = x11.wait_windows(client.pid, 1, timeout=30)
    if alert:
        box = wait_for(lambda: [w for w, c in x11.names(client.pid).items()
                                if c == "This page says"], 20,
                       "the alert box")
        x11.key(box[0], "Return")
        x11.wait_gone(box[0])
    [wid] = browser_windows(x11, client, caption)
    page = client.devtools.wait_page()
    assert answers(client, page, 10)
    assert "Failed to load URL" not in client.devtools.evaluate(
        page, "document.documentElement.outerHTML")
    x11.request_close(wid)
    expect_clean_exit(client)


# 7. Helper switches given by hand -------------------------------------------

def watch_new_windows(x11):
    """From now on, every window made on the display is reported to
    `new_windows`."""
    x11.root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x11.dpy.sync()


def new_windows(x11):
    """The windows made (or mapped) on the display since the last call."""
    x11.dpy.sync()
    made = set()
    while x11.dpy.pending_events():
        event = x11.dpy.next_event()
        if event.type in (X.CreateNotify, X.MapNotify):
            made.add(event.window.id)
    return made


@pytest.mark.parametrize("args", [
    pytest.param(["--type=renderer"], id="renderer"),
    pytest.param(["--type=zygote"], id="zygote"),
    pytest.param(["--type=gpu-process"], id="gpu-process"),
    pytest.param(["--type=bogus"], id="bogus"),
    # Utility helpers have their channel on an inherited descriptor, not
    # named by any switch; by hand that descriptor is not open.
    pytest.param(["--type=utility",
                  "--utility-sub-type=audio.mojom.AudioService"],
                 id="utility-audio"),
    pytest.param(["--type=utility",
                  "--utility-sub-type=video_capture.mojom.VideoCaptureService"],
                 id="utility-video-capture"),
    # A channel that is no socket (the log file) is no parent either.
    pytest.param(["--type=renderer", "--mojo-platform-channel-handle=1"],
                 id="renderer-channel-not-a-socket"),
])
def test_helper_type_without_parent_exits_at_once(args, launch, x11, server):
    server.pages["/page.html"] = html("Page")
    watch_new_windows(x11)
    started = time.monotonic()
    client = launch(*args, f"--url={server.url('/page.html')}")

    code = client.wait_exit(30)
    took = time.monotonic() - started
    # An exit code of its own, not a signal.
    assert code > 0, f"exit code {code}"
    assert took < 5, f"exited after {took:.1f}s"
    client.wait_no_leftovers()
    assert new_windows(x11) == set(), "a window was made"
    assert server.paths() == []


def test_empty_type_starts_the_browser(launch, x11, server):
    server.pages["/page.html"] = html("Page")
    watch_new_windows(x11)
    client = launch("--type=", f"--url={server.url('/page.html')}")
    [wid] = browser_windows(x11, client, "Page")
    assert new_windows(x11), "the window went unseen"
    assert server.paths()[0] == "/page.html"
    x11.request_close(wid)
    expect_clean_exit(client)


# 8. Hostile download names --------------------------------------------------
# (../../evil.sh, with either separator, is in test_foundation.py.)

def assert_safe_name(name):
    assert not name.startswith("."), "hidden or relative name"
    assert len(name.encode("utf-8")) <= 240, "name too long"
    assert not [c for c in name if unicodedata.category(c) in ("Cc", "Cf")], \
        "control or format (bidi) character in the name"
    assert "/" not in name and "\\" not in name


@pytest.mark.parametrize("disposition,suffix", [
    pytest.param('attachment; filename="dir/sub/name.txt"', ".txt",
                 id="separators"),
    pytest.param('attachment; filename="/etc/passwd"', None, id="absolute"),
    pytest.param('attachment; filename="~/.profile"', None, id="home"),
    pytest.param('attachment; filename=".."', None, id="dot-dot"),
    pytest.param('attachment; filename="  ...  "', None, id="dots-spaces"),
    pytest.param('attachment; filename=".bashrc"', None, id="leading-dot"),
    pytest.param('attachment; filename="a\x01b\x1b[31mc\x7f.txt"', ".txt",
                 id="raw-control-characters"),
    pytest.param("attachment; filename*=UTF-8''a%01b%0Ac%0D%C2%85.txt",
                 ".txt", id="encoded-control-characters"),
    pytest.param("attachment; filename*=UTF-8''invoice%E2%80%AEfdp.exe",
                 ".exe", id="right-to-left-override"),
    pytest.param("attachment; filename*=UTF-8''safe.txt%00.exe", None,
                 id="nul"),
    pytest.param('attachment; filename="' + "a" * 1000 + '.txt"', ".txt",
                 id="long"),
    pytest.param("attachment; filename*=UTF-8''" + "%C3%A9" * 300 + ".txt",
                 ".txt", id="long-multibyte"),
    pytest.param('attachment; filename="<img src=x>.html"', ".html",
                 id="markup"),
])
def test_hostile_download_name_is_saved_safely(disposition, suffix, launch,
                                               x11, server, tmp_path):
    content = b"hostile name, harmless content\n"
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": disposition}, content)
    server.pages["/main.html"] = html("Downloads",
                                      "<a id=dl href=/file>get</a>")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Downloads")
    page = client.devtools.wait_page_url(server.url("/main.html"))
    before = set(files_under(tmp_path))

    client.devtools.evaluate(page, "document.getElementById('dl').click()")
    dialog = x11.wait_window_named(client.pid, "Save As")
    x11.key(dialog, "Return")  # The name as the dialog proposes it.
    x11.wait_gone(dialog)

    # Qt writes to "<name>.download" and renames the file once complete.
    downloads = tmp_path / "home" / "Downloads"
    [name] = wait_for(
        lambda: (lambda names: names if len(names) == 1 and
                 not names[0].endswith(".download") and
                 (downloads / names[0]).read_bytes() == content else None)(
            os.listdir(downloads)), 20, "one complete file in Downloads")
    assert_safe_name(name)
    if suffix:
        assert name.endswith(suffix)
    assert new_files(tmp_path, before) == [
        os.path.join("home", "Downloads", name)]

    x11.request_close(wid)
    expect_clean_exit(client)
