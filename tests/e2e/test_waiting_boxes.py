"""A Save As or sign-in box waiting for its answer: every other window goes
on meanwhile, and a download that started before the choice stays in a
private part-file until it is moved to the place chosen, or is removed."""

import os
import stat
import threading

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]

ATTACHMENT = {"Content-Type": "application/octet-stream",
              "Content-Disposition": 'attachment; filename="movie.bin"'}

# The opener keeps its popup in `w`; its own title changes every 0.3 s, for
# as long as it runs.
OPENER = html("Tick 0", "", "let n = 0;"
              "setInterval(() => document.title = 'Tick ' + (++n), 300);"
              "onload = () => w = window.open('/popup.html', 'p',"
              " 'width=400,height=300');")


def refuse_unsigned(request):
    return (401, {"WWW-Authenticate": 'Basic realm="Fixture realm"'},
            "<!doctype html><title>Server says no</title>")


@pytest.mark.parametrize("box", ["save-as", "sign-in"])
@pytest.mark.parametrize("mode", MODES)
def test_other_windows_go_on_while_a_box_is_up(mode, box, launch, x11,
                                                server):
    server.pages["/main.html"] = OPENER
    server.pages["/popup.html"] = html("Popup", "<a id=dl href=/file>get</a>")
    server.pages["/file"] = (200, ATTACHMENT, b"x" * 1000)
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
        dialog = x11.wait_window_named(client.pid, "Save As")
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
        dialog = x11.wait_window_named(client.pid, "Save As")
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
