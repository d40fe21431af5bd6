"""Downloads seen from outside: every one goes through the Save As dialog,
named after the origin that asked and opened in a folder that exists,
answered through the X display, and lands where it was saved and nowhere
else; a page's further downloads without a click are asked about once;
a hostile name is saved safely; a download waits in a private
part-file while the dialog is up; closing its window while the dialog is up
cancels it; a link to a new window whose load is a download leaves no
window behind; two downloads of one name keep both. (A download that
aborts a load shows no error page: test_error_page.py.)"""

import os
import stat
import threading
import unicodedata

import pytest

from harness.checks import (assert_still_running, browser_windows,
                            click_when_drawn, close_one_by_one,
                            expect_clean_exit, html, save_as)
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]

ATTACHMENT = {"Content-Type": "application/octet-stream",
              "Content-Disposition": 'attachment; filename="movie.bin"'}


def files_under(root):
    return sorted(os.path.relpath(os.path.join(folder, name), root)
                  for folder, _, names in os.walk(root) for name in names)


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


# The Save As dialog ---------------------------------------------------------

# Where the dialog proposes to save: the desktop's download folder
# (xdg-user-dirs), else the home folder; never the working folder.
USER_DIRS = 'XDG_DOWNLOAD_DIR="$HOME/Incoming"\n'


@pytest.mark.parametrize("served_name,answer,saved_name,folder", [
    pytest.param("report.csv", "Return", "report.csv", "Downloads",
                 id="accept"),
    pytest.param("report.csv", "Escape", None, "Downloads",
                 id="cancel-escape"),
    pytest.param("report.csv", "WM_DELETE", None, "Downloads",
                 id="cancel-close-dialog"),
    pytest.param("../../evil.sh", "Return", "evil.sh", "Downloads",
                 id="hostile-name"),
    pytest.param("..\\\\..\\\\evil.sh", "Return", "evil.sh", "Downloads",
                 id="hostile-name-backslashes"),
    pytest.param("report.csv", "Return", "report.csv", "Incoming",
                 id="accept-into-xdg-download-dir"),
    pytest.param("report.csv", "Return", "report.csv", "",
                 id="accept-into-home-without-downloads-folder",
                 marks=pytest.mark.as_user),
])
def test_download_goes_through_save_as_dialog(
        served_name, answer, saved_name, folder, launch, x11, server, home):
    content = b"id,value\n1,reelhaven download\n"
    if folder == "Incoming":
        (home / "Incoming").mkdir()
        (home / ".config").mkdir(exist_ok=True)
        (home / ".config" / "user-dirs.dirs").write_text(USER_DIRS)
    elif not folder:
        (home / "Downloads").rmdir()
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": f'attachment; filename="{served_name}"'},
        content)
    server.pages["/main.html"] = html("Downloads", '<a id=dl href="/file">get</a>')
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    [main_wid] = browser_windows(x11, client, "Downloads")
    page = client.devtools.wait_page_url(server.url("/main.html"))

    client.devtools.evaluate(page, "document.getElementById('dl').click()")
    dialog = x11.wait_window_named(client.pid, save_as(server.origin))
    if answer == "WM_DELETE":
        x11.request_close(dialog)
    else:
        x11.key(dialog, answer)
    x11.wait_gone(dialog)

    downloads = home / folder
    if saved_name:
        target = downloads / saved_name
        wait_for(lambda: target.is_file() and target.read_bytes() == content,
                 20, f"{target} with the served content")
        assert [name for name in os.listdir(downloads)
                if (downloads / name).is_file()] == [saved_name]
    assert x11.windows(client.pid) == [main_wid]
    assert_still_running(client, x11, main_wid, page, "After the dialog")
    # Nothing named like the download anywhere else: not in the working
    # directory, not above the download folder.
    root = home.parent
    stray = [path for path in files_under(root)
             if os.path.basename(path) in ("report.csv", "evil.sh")
             or path.endswith(".crdownload")]
    expected = ([os.path.join("home", folder, saved_name) if folder
                 else os.path.join("home", saved_name)]
                if saved_name else [])
    assert stray == expected
    if not saved_name:
        assert os.listdir(downloads) == []

    x11.request_close(main_wid)
    expect_clean_exit(client)


# Downloads without a click -------------------------------------------------
# (A frame of another site gets none: test_trust_frames_and_schemes.py.)

# The whole page is the link, so that a click anywhere lands on it.
FILL = "display:block;position:fixed;inset:0"
# Two navigations in a row leave one download; <a download> links do not
# navigate, so each is one.
AUTOMATIC = ("function get(name) { const a = document.createElement('a');"
             " a.href = '/file?' + name; a.download = ''; a.click(); }")


@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("answer", ["allow", "block"])
def test_further_automatic_downloads_ask_once(answer, mode, launch, x11,
                                              server, home):
    """The page's first download without a click goes to Save As; the next
    ones ask once, in the page's name; Allow lets them and later ones on to
    Save As, Block refuses them and later ones without a word; a click on a
    download link still goes to Save As."""
    server.pages["/file"] = (200, ATTACHMENT, b"x" * 1000)
    server.pages["/main.html"] = html(
        "Main", f"<a style='{FILL}' href='/file?clicked'>get</a>", AUTOMATIC)
    client = launch(*mode, f"--url={server.url('/main.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Main")
    page = client.devtools.wait_page_url(server.url("/main.html"))
    caption = save_as(server.origin)
    question = f"{server.origin} wants to download several files"
    seen, asked = set(), set()  # Captions seen; question boxes seen.

    def boxes(name, count=1):
        def found():
            names = x11.names(client.pid)
            seen.update(names.values())
            asked.update(w for w, c in names.items() if c == question)
            wids = [w for w, c in names.items() if c == name]
            return wids if len(wids) == count else None
        return found

    def cancel(wids):
        for dialog in wids:
            x11.key(dialog, "Escape")
            x11.wait_gone(dialog)

    client.devtools.evaluate(page, "get('first')")
    cancel(wait_for(boxes(caption), 20, "the first download's Save As"))
    client.devtools.evaluate(page, "get('second'); get('third')")
    [box] = wait_for(boxes(question), 20, "the question")
    if answer == "allow":
        x11.key(box, "alt+a")
        # Both waited for the one answer.
        cancel(wait_for(boxes(caption, 2), 20, "two Save As dialogs"))
        client.devtools.evaluate(page, "get('fourth')")
        cancel(wait_for(boxes(caption), 20, "the fourth's Save As, unasked"))
    else:
        x11.key(box, "alt+b")
        x11.wait_gone(box)
        client.devtools.evaluate(page, "get('fourth')")
        wait_for(lambda: server.requested("/file?fourth"), 10,
                 "the fourth download asked for")
    geometry = x11.geometry(wid)
    clicked = click_when_drawn(client, x11, wid, server.url("/main.html"),
                               geometry[2] // 2, geometry[3] // 2,
                               boxes(caption), "the clicked download's Save As")
    # Only the clicked download's dialog is up; one question was asked, and
    # nothing else ever showed.
    assert sorted(x11.names(client.pid).values()) == sorted([caption, "Main"])
    cancel(clicked)
    assert len(asked) == 1
    assert seen <= {"Main", caption, question}
    assert os.listdir(home / "Downloads") == []
    x11.request_close(wid)
    expect_clean_exit(client)


# Hostile names --------------------------------------------------------------
# (../../evil.sh, with either separator, is in the table above.)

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
    dialog = x11.wait_window_named(client.pid, save_as(server.origin))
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


# While the dialog is up -----------------------------------------------------

def part_files(root):
    """{part folder: [its files]} of every download kept under `root`."""
    if not root.is_dir():
        return {}
    return {folder: sorted(os.listdir(folder)) for folder in root.iterdir()}


def private(path):
    return stat.S_IMODE(path.stat().st_mode) == 0o700


@pytest.mark.parametrize("profile,answer", [
    ("in-memory", "chosen-while-arriving"),
    ("on-disk", "chosen-while-arriving"),
    ("on-disk", "chosen-once-finished"),
    ("in-memory", "cancel"),
    ("on-disk", "close-window"),
])
def test_download_waits_in_a_private_part_file(profile, answer, launch, x11,
                                               server, home, tmp_path):
    head, tail = b"h" * 200_000, b"t" * 200_000
    gate = threading.Event()

    def arriving():
        yield head
        gate.wait(30)
        yield tail

    server.pages["/file"] = lambda request: (200, ATTACHMENT, arriving())
    server.pages["/main.html"] = html("Downloads", "<a id=dl href=/file>get</a>")
    temp = tmp_path / "tmp"
    temp.mkdir()
    args = [f"--url={server.url('/main.html')}"]
    if profile == "on-disk":
        args.append(f"--cache-path={tmp_path / 'profile'}")
        parts = tmp_path / "profile" / "Partial downloads"
    client = launch(*args, devtools=True, env={"TMPDIR": str(temp)})
    try:
        [wid] = browser_windows(x11, client, "Downloads")
        page = client.devtools.wait_page_url(server.url("/main.html"))
        client.devtools.evaluate(page, "document.getElementById('dl').click()")
        dialog = x11.wait_window_named(client.pid, save_as(server.origin))
        if profile == "in-memory":
            # Chromium may leave its own scratch files in TMPDIR too; the
            # client's folder is the one named after it.
            [parts] = wait_for(lambda: list(temp.glob("reelhaven-*")), 10,
                               "the private temporary folder")
        # Arriving in a folder of its own that only the user can open, and
        # nothing in the user's folders before the choice.
        [folder] = wait_for(lambda: part_files(parts), 10, "a part folder")
        assert private(parts) and private(folder)
        downloads = home / "Downloads"
        assert os.listdir(downloads) == []

        target = downloads / "movie.bin"
        if answer == "chosen-once-finished":
            gate.set()
            wait_for(lambda: part_files(parts).get(folder) == ["download"] and
                     (folder / "download").stat().st_size == 400_000, 20,
                     "the finished part-file")
        if answer.startswith("chosen"):
            x11.key(dialog, "Return")
            x11.wait_gone(dialog)
            if answer == "chosen-while-arriving":
                assert os.listdir(downloads) == []
                gate.set()
            wait_for(lambda: target.is_file() and
                     target.read_bytes() == head + tail, 20,
                     f"{target}, complete")
            assert os.listdir(downloads) == ["movie.bin"]
        elif answer == "cancel":
            x11.key(dialog, "Escape")
            x11.wait_gone(dialog)
        else:
            x11.request_close(wid)
            x11.wait_gone(dialog)
            expect_clean_exit(client)
        wait_for(lambda: part_files(parts) == {}, 10, "no part folder left")
        if answer in ("cancel", "close-window"):
            assert os.listdir(downloads) == []
        if client.alive():
            x11.request_close(wid)
            expect_clean_exit(client)
        # Nothing of the download left behind once the client has ended.
        assert list(temp.glob("reelhaven-*")) == []
    finally:
        gate.set()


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
        dialog = x11.wait_window_named(client.pid, save_as(server.origin))
        x11.request_close(host)
    else:
        host = x11.wait_window_named(client.pid, "Popup")
        page = client.devtools.wait_page_url(server.url("/popup.html"))
        client.devtools.evaluate(page, "go()")
        dialog = x11.wait_window_named(client.pid, save_as(server.origin))
    x11.wait_gone(host)
    x11.wait_gone(dialog)
    del windows[host]
    if not windows:
        expect_clean_exit(client)
    assert new_files(tmp_path, before) == []
    if windows:
        close_one_by_one(x11, client, windows)


# Downloads in new windows, and of one name ----------------------------------

OPENER = "/opener.html"


@pytest.mark.parametrize("mode,rel,answer", [
    pytest.param((), "", "Return", id="native-save"),
    pytest.param((), "noopener", "Escape", id="native-noopener-cancel"),
    pytest.param(("--use-views",), "", "Escape", id="views-cancel"),
    pytest.param(("--use-views",), "noopener", "Return",
                 id="views-noopener-save"),
])
def test_download_in_new_window_leaves_no_window_behind(
        mode, rel, answer, launch, x11, server, home):
    content = b"id,value\n1,from a new window\n"
    server.pages["/report"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": 'attachment; filename="report.csv"'}, content)
    server.pages[OPENER] = html(
        "Opener", f'<a id=dl href="/report" target="_blank" rel="{rel}">get</a>')
    client = launch(*mode, f"--url={server.url(OPENER)}", devtools=True)
    [main_wid] = browser_windows(x11, client, "Opener")
    opener = client.devtools.wait_page_url(server.url(OPENER))

    client.devtools.evaluate(opener, "document.getElementById('dl').click()")
    dialog = x11.wait_window_named(client.pid, save_as(server.origin))
    x11.key(dialog, answer)
    x11.wait_gone(dialog)

    # The window the link opened goes once the download is decided.
    wait_for(lambda: x11.windows(client.pid) == [main_wid], 20,
             "only the opener's window left")
    saved = home / "Downloads" / "report.csv"
    if answer == "Return":
        wait_for(lambda: saved.is_file() and saved.read_bytes() == content,
                 20, f"{saved} with the served content")
    else:
        assert not saved.exists()
    # Its page goes a moment after its window (the engine deletes it once
    # the window has gone), and under load the moment is long enough to see.
    wait_for(lambda: [p["url"] for p in client.devtools.pages()] ==
             [server.url(OPENER)], 10, "only the opener's page left")
    assert_still_running(client, x11, main_wid, opener, "After the download")

    # The last window's close still ends the program.
    x11.request_close(main_wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", MODES)
def test_second_download_of_the_same_name_keeps_the_first(
        mode, launch, x11, server, home):
    """A is still arriving when B is saved under the same name: B gets
    "report (1).txt", and A completes as "report.txt"."""
    release = threading.Event()

    def slow():
        yield b"first part of A,"
        release.wait(30)
        yield b"rest of A"
    attachment = {"Content-Type": "application/octet-stream",
                  "Content-Disposition": 'attachment; filename="report.txt"'}
    server.pages["/a"] = lambda request: (200, attachment, slow())
    server.pages["/b"] = (200, attachment, b"all of B")
    server.pages["/start.html"] = html(
        "Start", "<a id=a href='/a'>a</a> <a id=b href='/b'>b</a>")
    client = launch(*mode, f"--url={server.url('/start.html')}",
                    devtools=True)
    [wid] = browser_windows(x11, client, "Start")
    page = client.devtools.wait_page_url(server.url("/start.html"))
    downloads = home / "Downloads"
    for link in ("a", "b"):
        client.devtools.evaluate(page, f"document.getElementById('{link}')"
                                       ".click()")
        if link == "b":
            # A second download without a click: asked about first.
            box = x11.wait_window_named(
                client.pid, f"{server.origin} wants to download several files")
            x11.key(box, "alt+a")
        dialog = x11.wait_window_named(client.pid, save_as(server.origin))
        x11.key(dialog, "Return")
        x11.wait_gone(dialog)
    wait_for(lambda: (downloads / "report (1).txt").is_file(), 20,
             "B in place")
    assert (downloads / "report (1).txt").read_bytes() == b"all of B"
    release.set()
    wait_for(lambda: (downloads / "report.txt").is_file(), 20, "A in place")
    assert (downloads / "report.txt").read_bytes() == (
        b"first part of A,rest of A")
    assert sorted(p.name for p in downloads.iterdir()) == [
        "report (1).txt", "report.txt"]

