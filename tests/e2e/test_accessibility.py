"""The client as a screen reader sees it, on a desktop accessibility bus of
the test's own: the page's tree with roles and names, windows named as
their captions, actions, keyboard focus from the first key and its events;
and no tree while assistive technology is off."""

import pytest

from harness.accessibility import AccessibilityBus
from harness.checks import browser_windows, html
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")

PAGE = html(
    "Catalogue page",
    "<h1>Catalogue</h1>"
    "<button id=play>Play trailer</button>"
    "<a href='#help'>Help centre</a>"
    "<img alt='Poster of the film' width=20 height=20 "
    "src='data:image/gif;base64,R0lGODlhAQABAAAAACw='>"
    "<label for=search>Search titles</label><input id=search>"
    "<div id=status aria-live=polite></div>",
    "window.clicks = 0;"
    "document.getElementById('play').onclick = () => {"
    "  clicks++; document.title = 'Trailer playing'; };")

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


@pytest.mark.parametrize("mode", [NATIVE, VIEWS])
def test_no_tree_while_assistive_technology_is_off(
        mode, a11y_bus, launch, server, x11):
    server.pages["/"] = PAGE
    client = launch(f"--url={server.url('/')}", *mode, env=a11y_bus.env)
    browser_windows(x11, client, "Catalogue page")
    # Loaded, and nothing of it on the bus: the toolkit's bridge stays off,
    # and no web content is laid out for assistive technology.
    assert nodes(a11y_bus, client) == set()
