"""The client as a screen reader sees it, on a desktop accessibility bus of
the test's own: the page's tree with roles and names, windows named as
their captions, actions, keyboard focus from the first key and its events;
and no tree while assistive technology is off: not the toolkit's, nor,
with the toolkit's side forced onto the bus, the page's."""

import pytest

from harness.accessibility import AccessibilityBus
from harness.checks import browser_windows, html
from harness.engine import qt_webengine
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")

BODY = ("<h1>Catalogue</h1>"
        "<button id=play>Play trailer</button>"
        "<a href='#help'>Help centre</a>"
        "<img alt='Poster of the film' width=20 height=20 "
        "src='data:image/gif;base64,R0lGODlhAQABAAAAACw='>"
        "<label for=search>Search titles</label><input id=search>"
        "<div id=status aria-live=polite></div>")
PAGE = html(
    "Catalogue page", BODY,
    "window.clicks = 0;"
    "document.getElementById('play').onclick = () => {"
    "  clicks++; document.title = 'Trailer playing'; };")
# The same page, retitled by itself a second after it has loaded.
RETITLED_PAGE = html(
    "Catalogue page", BODY,
    "onload = () => setTimeout(() => document.title = 'Retitled', 1000);")

# What the page holds, as (role, name) in the tree.
EXPECTED_NODES = [
    ("document web", "Catalogue page"),
    ("heading", "Catalogue"),
    ("push button", "Play trailer"),
    ("link", "Help centre"),
    ("image", "Poster of the film"),
    ("text", "Search titles"),
]
# The page's controls in Tab order.
TAB_ORDER = [("push button", "Play trailer"), ("link", "Help centre"),
             ("text", "Search titles")]


@pytest.fixture
def a11y_bus(tmp_path):
    bus = AccessibilityBus(str(tmp_path))
    yield bus
    bus.stop()


def nodes(bus, client):
    return {(n["role"], n["name"]) for n in bus.tree(client.pid)}


def window_names(bus, client):
    """The names of the client's top-level accessible windows."""
    return {n["name"] for n in bus.tree(client.pid) if n["depth"] == 1}


def focused(role, name):
    return lambda e: (e["type"] == "object:state-changed:focused" and
                      e["detail1"] == 1 and
                      (e["role"], e["name"]) == (role, name))


@pytest.mark.openbox
@pytest.mark.parametrize("mode", [NATIVE, VIEWS])
def test_screen_reader_reads_and_drives_the_page(
        mode, a11y_bus, launch, server, x11):
    a11y_bus.set_screen_reader(True)
    server.pages["/"] = PAGE
    server.pages["/popup"] = html("Trailer details", "<h2>Details</h2>")
    client = launch(f"--url={server.url('/')}", *mode, devtools=True,
                    env=a11y_bus.env)
    [wid] = browser_windows(x11, client, "Catalogue page")

    wait_for(lambda: set(EXPECTED_NODES) <= nodes(a11y_bus, client) or None,
             30, "every node of the page in the client's tree")
    assert "Catalogue page" in window_names(a11y_bus, client)

    # Keyboard: the first Tab already reaches the page, and each move of
    # the focus is heard on the bus.
    events = a11y_bus.listen(client.pid)
    for role, name in TAB_ORDER:
        x11.xdotool("key", "Tab")
        events.wait(focused(role, name), 10, f"focus on {role} {name!r}")

    # The button's action. Qt WebEngine 6.4 gives web content no press
    # action, only "SetFocus": the action moves the focus (now on the text
    # field) to the button, and Return, as a screen reader user presses it,
    # clicks it.
    page = client.devtools.wait_page_url(server.url("/"))
    assert a11y_bus.act(client.pid, "push button", "Play trailer") == "done"
    wait_for(lambda: client.devtools.evaluate(
        page, "document.activeElement.id") == "play", 10,
        "the button focused by its action")
    x11.xdotool("key", "Return")
    wait_for(lambda: client.devtools.evaluate(page, "clicks") == 1, 10,
             "the page to see the click")
    # The window's accessible name follows the caption.
    x11.wait_caption(wid, "Trailer playing")
    wait_for(lambda: "Trailer playing" in window_names(a11y_bus, client),
             10, "the window's accessible name to follow the caption")

    # A live region's new content is in the tree.
    client.devtools.evaluate(
        page, "document.getElementById('status').textContent = 'Now showing'")
    wait_for(lambda: ("label", "Now showing") in nodes(a11y_bus, client), 10,
             "the live region's text in the tree")

    # A popup's page is in the tree too.
    client.devtools.evaluate(page, f"window.open('/popup', '', "
                                   f"'width=400,height=300') && 1",
                             user_gesture=True)
    wait_for(lambda: {("document web", "Trailer details"),
                      ("heading", "Details")} <= nodes(a11y_bus, client),
             30, "the popup's page in the tree")


# Qt's own switch, QT_LINUX_ACCESSIBILITY_ALWAYS_ON, puts the toolkit's side
# of the client on the bus whatever the bus says: its windows are there,
# and whether the web content is laid out for assistive technology is then
# the engine's decision alone, taken from the bus at start-up. From Qt
# WebEngine 6.8 on, Qt lays the web content out whenever its own side is on
# the bus (measured on 6.10), so there the page's nodes come with it. No
# DevTools here: on 6.10 a client with a DevTools port shows no page nodes
# at all (measured), which would hide either outcome.
TOOLKIT_ON = {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}


# The names of the page's own nodes, whatever roles the bus gives them
# (AT-SPI of Debian 13 calls a push button "button").
PAGE_NAMES = {name for _, name in EXPECTED_NODES[1:]}


def web_nodes(seen):
    """The page's own nodes among `seen`: its named document and what is
    in it."""
    return {(role, name) for role, name in seen
            if name in PAGE_NAMES or (role == "document web" and name)}


@pytest.mark.parametrize("mode", [NATIVE, VIEWS])
@pytest.mark.parametrize("toolkit", [
    pytest.param(False, id="toolkit-as-the-bus-says"),
    pytest.param(True, id="toolkit-forced-on"),
])
def test_no_tree_while_assistive_technology_is_off(
        toolkit, mode, a11y_bus, launch, server, x11):
    server.pages["/"] = RETITLED_PAGE if toolkit else PAGE
    env = dict(a11y_bus.env, **(TOOLKIT_ON if toolkit else {}))
    client = launch(f"--url={server.url('/')}", *mode, env=env)
    if not toolkit:
        browser_windows(x11, client, "Catalogue page")
        # Loaded, and nothing of it on the bus: the toolkit's bridge, which
        # a client joins as it starts, before its first window, stays off.
        assert nodes(a11y_bus, client) == set()
        return

    # The client is on the bus, and the bus follows its window: the page's
    # new title reaches the window's accessible name.
    browser_windows(x11, client, "Retitled")
    wait_for(lambda: "Retitled" in window_names(a11y_bus, client), 10,
             "the window's accessible name to follow the caption")
    version = qt_webengine()
    if version and version >= (6, 8):
        wait_for(lambda: PAGE_NAMES <= {name for _, name in
                                         nodes(a11y_bus, client)},
                 10, "the page's nodes with Qt's own side on")
        return
    # With assistive technology on, the page's document is named after its
    # title and holds its nodes by the time the window is renamed; with it
    # off, the web view's document stays a bare one, unnamed and empty.
    seen = nodes(a11y_bus, client)
    assert ("document web", "") in seen, seen
    assert web_nodes(seen) == set(), seen
