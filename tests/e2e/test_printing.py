"""window.print(): the system print dialog, answered through the X display,
prints the page to the PDF file chosen in it; cancelling it, or closing the
window while it is up, leaves the program well."""

import os
import signal
import subprocess

import pytest

from harness.checks import (assert_still_running, browser_windows,
                            click_when_drawn, expect_clean_exit, html)
from harness import process_tree
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views", marks=pytest.mark.openbox)

PRINTABLE = html("Printable", "<h1>Printed words</h1>",
                 "setTimeout(() => window.print(), 300)")
# The same page whose print is asked for by a small frame in it (Qt 6.8 and
# later report that apart from the page's own): the page is printed.
FRAME_PRINTS = html("Printable", "<h1>Printed words</h1>"
                    '<iframe src="/frame.html" style="border:0;height:20px">'
                    "</iframe>")
FRAME = html("Frame", "", "setTimeout(() => window.print(), 300)")


def first_page_ink(path):
    """Where the first page of the PDF file at `path` is inked: the share of
    dark pixels in its top quarter and in its bottom half, or None while it
    is no whole PDF (still being written, or not there).

    Qt WebEngine prints each page as a picture, so the file holds no text
    to read back: the page is drawn at a low resolution instead.
    """
    try:
        result = subprocess.run(
            ["pdftoppm", "-q", "-gray", "-r", "30", "-f", "1", "-l", "1",
             str(path)], capture_output=True, timeout=20)
    except FileNotFoundError:
        raise AssertionError("pdftoppm is missing: install poppler-utils")
    header = result.stdout.split(maxsplit=4)
    if result.returncode != 0 or len(header) < 5 or header[0] != b"P5":
        return None
    width, height = int(header[1]), int(header[2])
    pixels = header[4][:width * height]

    def dark(first_row, last_row):
        band = pixels[first_row * width:last_row * width]
        return sum(1 for p in band if p < 128) / max(1, len(band))
    return dark(0, height // 4), dark(height // 2, height)


def print_to_file(x11, client, box, path):
    """Types `path` into the print dialog's output file field and presses
    Return.

    The field completes file names: from the first "/" a list of matches
    pops up, and Return while it is up only closes the list. On a loaded
    machine the typed keys are handled well after they were sent, so Return
    waits until the list has come and gone again (nothing matches the new
    file's name)."""
    known = set(x11.popups(client.pid))

    def list_came_and_went():
        new = {wid: shown for wid, shown in x11.popups(client.pid).items()
               if wid not in known}
        return new and not any(new.values())

    # With no printer on this machine the dialog offers its PDF file
    # printer; the output file field has the Alt+F shortcut.
    x11.key(box, "alt+f", "ctrl+a", "BackSpace")
    x11.type_text(box, str(path))
    wait_for(list_came_and_went, 30,
             "the output file field's completion list to come and go")
    x11.key(box, "Return")


def print_dialog(x11, client, wid):
    box = x11.wait_window_named(client.pid, "Print")
    assert x11.transient_for(box) == wid
    return box


@pytest.mark.parametrize("switches,page", [
    pytest.param(*NATIVE.values, PRINTABLE, id="native"),
    pytest.param(*VIEWS.values, PRINTABLE, id="views", marks=VIEWS.marks),
    pytest.param(*NATIVE.values, FRAME_PRINTS, id="native-from-frame")])
def test_print_to_pdf_file_chosen_in_dialog(switches, page, launch, x11,
                                            server, tmp_path):
    server.pages["/printable.html"] = page
    server.pages["/frame.html"] = FRAME
    target = tmp_path / "chosen name.pdf"
    client = launch(*switches, f"--url={server.url('/printable.html')}")
    [wid] = browser_windows(x11, client, "Printable")
    box = print_dialog(x11, client, wid)
    print_to_file(x11, client, box, target)
    x11.wait_gone(box)

    # The heading at the top, and nothing in the lower half: the page, not
    # an empty or a black sheet.
    top, bottom = wait_for(lambda: first_page_ink(target), 60,
                           f"a whole PDF at {target}")
    assert top > 0.005 and bottom == 0, (top, bottom)
    x11.request_close(wid)
    expect_clean_exit(client)


def test_cancel_then_print_again(launch, x11, server, home):
    server.pages["/printable.html"] = html(
        "Printable", '<button style="width:100%;height:400px" '
                     'onclick="window.print()">print</button>')
    client = launch(f"--url={server.url('/printable.html')}", devtools=True)
    [wid] = browser_windows(x11, client, "Printable")
    click_when_drawn(client, x11, wid, server.url("/printable.html"), 200, 100,
                     lambda: "Print" in x11.names(client.pid).values(),
                     "the print dialog")
    box = print_dialog(x11, client, wid)
    x11.key(box, "Escape")
    x11.wait_gone(box)
    page = client.devtools.wait_page_url(server.url("/printable.html"))
    assert_still_running(client, x11, wid, page, "Still here")

    x11.click(wid, 210, 100)
    box = print_dialog(x11, client, wid)
    x11.key(box, "Escape")
    x11.wait_gone(box)
    x11.request_close(wid)
    expect_clean_exit(client)
    assert not [name for _, _, names in os.walk(home) for name in names
                if name.endswith(".pdf")]


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
@pytest.mark.parametrize("when", ["dialog-up", "printing"])
def test_close_window_while_printing(when, switches, launch, x11, server,
                                     tmp_path):
    # Long enough that drawing its pages into the file takes a while.
    server.pages["/printable.html"] = html(
        "Printable", "".join(f"<h1 style='break-after:page'>Page {n}</h1>"
                             for n in range(300)),
        "setTimeout(() => window.print(), 300)")
    client = launch(*switches, f"--url={server.url('/printable.html')}")
    [wid] = browser_windows(x11, client, "Printable")
    box = print_dialog(x11, client, wid)
    if when == "printing":
        # The print runs on after the dialog; the window goes once its
        # pages are being drawn into the file.
        target = tmp_path / "cut short.pdf"
        print_to_file(x11, client, box, target)
        wait_for(lambda: target.exists() and target.stat().st_size > 0, 60,
                 f"drawing into {target}")
    x11.request_close(wid)
    x11.wait_gone(box)
    expect_clean_exit(client)


def test_dialog_goes_with_its_renderer(launch, x11, server):
    server.pages["/printable.html"] = PRINTABLE
    client = launch(f"--url={server.url('/printable.html')}")
    [wid] = browser_windows(x11, client, "Printable")
    box = print_dialog(x11, client, wid)
    victims = process_tree.renderers(client.pid)
    assert victims, "no renderer process found"
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    # Nothing is left to print: the dialog goes as cancelled.
    x11.wait_gone(box)
    assert x11.windows(client.pid) == [wid]
    x11.request_close(wid)
    expect_clean_exit(client)
