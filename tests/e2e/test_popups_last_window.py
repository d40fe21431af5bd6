"""Popups and the last window, seen from outside: a popup is a top-level
window of its own that outlives the main window, in both window modes;
the process ends with the last window, in whatever order they close; a
popup that closes itself leaves the main window; and a page opening fifty
popups at once gets them all. (What an opener writes into a popup:
test_popups.py.)"""

import pytest

from harness.checks import (assert_framed_and_resizable,
                            assert_still_running, browser_windows,
                            click_when_drawn, expect_clean_exit, html,
                            resize_and_check)
from harness import process_tree
from harness.waiting import wait_for

MODES = [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
]


# Under a window manager, so that the popup's frame can be seen.
@pytest.mark.openbox
@pytest.mark.parametrize("mode", MODES)
@pytest.mark.parametrize("opened_by", ["script", "click"])
def test_popup_is_own_window_and_outlives_main(opened_by, mode, launch, x11,
                                               server):
    open_popup = "window.open('/popup.html', '_blank', 'width=420,height=300')"
    if opened_by == "script":
        main = html("Main", script=f"onload = () => {open_popup}")
    else:
        main = html("Main", '<button style="width:100%;height:400px" '
                            f'onclick="{open_popup}">open</button>')
    server.pages["/main.html"] = main
    server.pages["/popup.html"] = html("Popup")
    client = launch(*mode, f"--url={server.url('/main.html')}",
                    devtools=True)
    main_wid = x11.wait_window_named(client.pid, "Main")
    if opened_by == "click":
        click_when_drawn(client, x11, main_wid, server.url("/main.html"), 200,
                         100, lambda: x11.find(client.pid, "Popup"),
                         "the popup")

    popup_wid = x11.wait_window_named(client.pid, "Popup")
    assert x11.windows(client.pid) == sorted([main_wid, popup_wid])
    assert x11.geometry(popup_wid)[2:] == (420, 300)
    # A window of its own: framed, resizable, owned by no other.
    assert_framed_and_resizable(x11, popup_wid)
    assert x11.parent(popup_wid) != x11.parent(main_wid)
    resize_and_check(x11, popup_wid, 500, 360)

    x11.request_close(main_wid)
    x11.wait_gone(main_wid)
    # In views mode a title reaches a window only through the browser view
    # that hosts the browser, so this also shows the popup's window is one.
    popup_page = client.devtools.wait_page_url(server.url("/popup.html"))
    assert_still_running(client, x11, popup_wid, popup_page, "Popup alone")
    wait_for(lambda: len(client.devtools.pages()) == 1, 10,
             "the main page to be gone")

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


# Many popups at once --------------------------------------------------------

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

