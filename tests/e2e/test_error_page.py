"""The load-error page seen from outside: what a failed load shows in the
main frame and in sub-frames, that it is shown once and never as markup,
and the loads that must show nothing (HTTP error pages with a body, aborted
loads, navigations that turn into downloads).

Documents are read through DevTools. document.documentElement.outerHTML is
the parsed document, not the bytes the client loaded: the parser adds the
empty <head> the page leaves out, and text is serialised with only & < >
escaped. So the page is compared as the DOM it must parse into: exactly
html, an empty head, body bgcolor="white" and one h2 holding one line of
text, with that text compared literally as well.
"""

import html
import json
import os
import signal
import time

import pytest

from harness.checks import (click_when_drawn, expect_clean_exit, save_as,
                            shown_address)
from harness.client import free_port
from harness.devtools import DevToolsError
from harness.waiting import wait_for

# How long a page that has appeared is watched for a reload or a change.
SETTLE_S = 1.5
# Navigation events that would mean a frame loaded something again.
NAVIGATIONS = ("Page.frameRequestedNavigation", "Page.frameStartedLoading",
               "Page.frameNavigated")
UNRESOLVABLE_HOST = "no-such-host.invalid"
# Chromium's resolver is told the name does not exist, so the failure does
# not depend on what this machine's DNS makes of it.
RESOLVER_RULES = f"--host-resolver-rules=MAP {UNRESOLVABLE_HOST} ~NOTFOUND"


def html_page(title, body=""):
    return (200, {}, "<!doctype html><meta charset=utf-8>"
                     f"<title>{title}</title>{body}")


def error_text(url, text, code):
    """The one line the error page shows, as the reader sees it."""
    return f"Failed to load URL {url} with error {text} ({code})."


def error_document(url, text, code):
    """The error page as outerHTML serialises it (see the module note)."""
    line = (error_text(url, text, code).replace("&", "&amp;")
            .replace("<", "&lt;").replace(">", "&gt;"))
    return ('<html><head></head><body bgcolor="white"><h2>'
            f"{line}</h2></body></html>")



def fill(template, **values):
    return template.format(**values)


class Frames:
    """The frames of one page through an open DevTools session: the frame
    tree, and an execution context of each frame's own document to evaluate
    in (a sub-frame's error document is not reachable from its parent)."""

    def __init__(self, session):
        self.session = session
        self.close = session.close
        session.call("Page.enable")
        # Existing contexts are announced as events before this answers.
        session.call("Runtime.enable")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _contexts(self):
        contexts = {}
        for event in self.session.events:
            method, params = event["method"], event["params"]
            if method == "Runtime.executionContextCreated":
                context = params["context"]
                aux = context.get("auxData", {})
                if aux.get("isDefault"):
                    contexts[aux["frameId"]] = context["id"]
            elif method == "Runtime.executionContextDestroyed":
                gone = params["executionContextId"]
                contexts = {f: c for f, c in contexts.items() if c != gone}
            elif method == "Runtime.executionContextsCleared":
                contexts = {}
        return contexts

    def tree(self):
        """Every frame (Page.getFrameTree's frame dicts), main frame first."""
        root = self.session.call("Page.getFrameTree")["frameTree"]
        found, queue = [], [root]
        while queue:
            node = queue.pop(0)
            found.append(node["frame"])
            queue.extend(node.get("childFrames", []))
        return found

    def main(self):
        return self.tree()[0]

    @staticmethod
    def address(frame):
        """A frame's URL; the tree keeps any fragment apart."""
        return frame["url"] + frame.get("urlFragment", "")

    def failed(self, url):
        """The sub-frame that failed to load `url`, or None."""
        return next((f for f in self.tree()[1:]
                     if f.get("unreachableUrl") == url), None)

    def evaluate(self, frame_id, expression):
        context = self._contexts().get(frame_id)
        if context is None:
            self.session.call("Runtime.evaluate", {"expression": "0"})
            context = self._contexts().get(frame_id)
        assert context is not None, f"no document in frame {frame_id}"
        return self.session.evaluate(expression, context)

    def document(self, frame_id):
        return self.evaluate(frame_id, "document.documentElement.outerHTML")

    def wait_document(self, frame_id, predicate, timeout=20, what=None):
        def ready():
            try:
                text = self.document(frame_id)
            except AssertionError:
                return None
            except DevToolsError as error:
                # The document went away while being read: a new one comes.
                if not any(word in str(error) for word in
                           ("context", "navigated")):
                    raise
                return None
            return text if predicate(text) else None
        return wait_for(ready, timeout, what or f"the document of {frame_id}")

    def wait_error_page(self, frame_id, timeout=20):
        return self.wait_document(
            frame_id, lambda text: "Failed to load URL" in text, timeout,
            f"the error page in frame {frame_id}")

    def assert_settles(self, marks, watch=lambda: None):
        """The documents of the frames in `marks` ({frame id: selector})
        stay the same documents for a while: no frame navigates, and each
        selected element is still the one seen at the start (a page loaded
        again would bring a new element). `watch` runs all along, to check
        what must not happen meanwhile."""
        for frame_id, selector in marks.items():
            self.evaluate(frame_id, f"document.querySelector("
                                    f"{json.dumps(selector)})"
                                    ".seenBefore = true")
        start = len(self.session.events)
        deadline = time.monotonic() + SETTLE_S
        while (left := deadline - time.monotonic()) > 0:
            self.session.pump(min(0.1, left))
            watch()
        navigations = [(e["method"], e["params"].get("frame", {}).get("url"))
                       for e in self.session.events[start:]
                       if e["method"] in NAVIGATIONS]
        assert navigations == [], "a frame loaded again"
        for frame_id, selector in marks.items():
            assert self.evaluate(
                frame_id, f"document.querySelector({json.dumps(selector)})"
                          ".seenBefore === true"), \
                f"the document in frame {frame_id} was replaced"


def open_frames(client, url=None):
    page = client.devtools.wait_page(
        (lambda p: p["url"] == url) if url else (lambda p: True))
    return Frames(client.devtools.session(page))


# Main frame ----------------------------------------------------------------

@pytest.mark.parametrize("url,args,text,code,requests", [
    pytest.param("http://127.0.0.1:{refused}/report?a=1&b=2", (),
                 "ERR_CONNECTION_REFUSED", -102, [], id="refused"),
    pytest.param(f"http://{UNRESOLVABLE_HOST}/start", (RESOLVER_RULES,),
                 "ERR_NAME_NOT_RESOLVED", -105, [], id="unresolvable"),
    pytest.param("file://{tmp}/missing.html", (),
                 "ERR_FILE_NOT_FOUND", -6, [], id="missing-file"),
    # An error status with an empty body is a failure (Chromium would show
    # its own page); one with a body is a page (test below).
    pytest.param("{origin}/gone", (),
                 "ERR_HTTP_RESPONSE_CODE_FAILURE", -379, ["/gone"],
                 id="404-empty-body"),
])
def test_failed_start_url_shows_error_page_once(url, args, text, code,
                                                requests, launch, x11,
                                                server, tmp_path):
    server.pages["/gone"] = (404, {}, b"")
    url = fill(url, refused=free_port(), origin=server.origin, tmp=tmp_path)
    client = launch(f"--url={url}", *args, devtools=True)

    with open_frames(client, url) as frames:
        main = frames.main()["id"]
        assert frames.wait_error_page(main) == error_document(url, text, code)
        assert frames.evaluate(main, "document.body.innerText") == \
            error_text(url, text, code)
        # Shown under the address that failed.
        assert frames.evaluate(main, "location.href") == url
        assert frames.address(frames.main()) == url

        frames.assert_settles({main: "h2"})
        # Untitled, so named after the address that failed.
        x11.wait_captions(client.pid, [shown_address(url)])
        # Chromium's own error document for the address, then the page:
        # each further page would add an entry.
        assert frames.evaluate(main, "history.length") <= 2
    assert [p for p in server.paths() if p != "/favicon.ico"] == requests

    [wid] = x11.windows(client.pid)
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("mode", [pytest.param((), id="native"),
                                  pytest.param(("--use-views",), id="views")])
def test_error_page_caption_is_the_failed_address(mode, launch, x11, server):
    # Reached from a titled page, so that the caption has to change.
    server.pages["/before.html"] = html_page("Before")
    url = f"http://127.0.0.1:{free_port()}/film?id=7"
    client = launch(*mode, f"--url={server.url('/before.html')}",
                    devtools=True)
    wid = x11.wait_window_named(client.pid, "Before")
    page = client.devtools.wait_page_url(server.url("/before.html"))
    client.devtools.evaluate(page, f"location.href = {json.dumps(url)}")
    x11.wait_wm_names(wid, shown_address(url))

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("status", [404, 500])
def test_error_status_with_a_body_stays_as_sent(status, launch, x11, server):
    # Written as the DOM serialises it, so that it can be compared whole.
    served = ("<html><head><title>Not here</title></head><body><h1>Not here"
              "</h1><p>The server's own words &amp; markup.</p></body></html>")
    server.pages["/missing"] = (status, {}, served)
    url = server.url("/missing")
    client = launch(f"--url={url}", devtools=True)

    wid = x11.wait_window_named(client.pid, "Not here")
    with open_frames(client, url) as frames:
        main = frames.main()["id"]
        assert frames.wait_document(
            main, lambda text: "<h1>" in text) == served
        frames.assert_settles({main: "h1"})
        assert frames.document(main) == served
    assert [p for p in server.paths() if p != "/favicon.ico"] == ["/missing"]

    x11.request_close(wid)
    expect_clean_exit(client)


# Sub-frames ----------------------------------------------------------------

# Qt 6.4 has no per-frame navigation: a failed sub-frame keeps Chromium's
# error address and the page is written into that document, so the frame's
# URL is chrome-error://chromewebdata/ with the failed URL as its
# unreachable URL, not the failed URL itself as for the main frame.
SUB_FRAME_ADDRESS = "chrome-error://chromewebdata/"


@pytest.mark.parametrize("layout,failures", [
    pytest.param("<iframe src='{f0}'></iframe>",
                 [("http://127.0.0.1:{refused}/frame?a=1&b=2",
                   "ERR_CONNECTION_REFUSED", -102)], id="one-refused"),
    # Each failing frame gets its own page, the frame between them that
    # loads stays as it is.
    pytest.param("<iframe src='{f0}'></iframe>"
                  "<iframe src='/fine.html'></iframe>"
                  "<iframe src='{f1}'></iframe>",
                 [("http://127.0.0.1:{refused}/first",
                   "ERR_CONNECTION_REFUSED", -102),
                  (f"http://{UNRESOLVABLE_HOST}/second",
                   "ERR_NAME_NOT_RESOLVED", -105)], id="two-of-three"),
    pytest.param("<iframe src='/outer.html?{f0}'></iframe>",
                 [("http://127.0.0.1:{refused}/nested",
                   "ERR_CONNECTION_REFUSED", -102)], id="nested"),
    # Refused by the framed page itself. Chromium's document for this error
    # holds the address only in its display form (escapes such as %3C
    # undone), so an address without escapes is what can be compared here.
    pytest.param("<iframe src='{f0}'></iframe>",
                 [("{origin}/deny.html", "ERR_BLOCKED_BY_RESPONSE", -27)],
                 id="frame-refused-by-response"),
])
def test_failed_sub_frame_shows_error_page_inside_it(layout, failures, launch,
                                                     x11, server):
    refused = free_port()
    failures = [(fill(url, refused=refused, origin=server.origin), text, code)
                for url, text, code in failures]
    urls = {f"f{i}": html.escape(url)
            for i, (url, _, _) in enumerate(failures)}
    main_body = "<p id=own>The page's own text</p>" + layout.format(**urls)
    server.pages["/main.html"] = html_page("Framed", main_body)
    server.pages["/fine.html"] = html_page("Fine", "<p>fine frame")
    server.pages["/deny.html"] = (200, {"X-Frame-Options": "DENY"},
                                  "<!doctype html><title>Denied</title>")
    server.pages["/outer.html"] = lambda request: html_page(
        "Outer", "<iframe src='{}'></iframe>".format(
            html.escape(request.path.split("?", 1)[1])))
    client = launch(f"--url={server.url('/main.html')}", RESOLVER_RULES,
                    devtools=True)

    wid = x11.wait_window_named(client.pid, "Framed")
    with open_frames(client, server.url("/main.html")) as frames:
        failed = []
        for url, text, code in failures:
            frame = wait_for(lambda: frames.failed(url), 20,
                             f"a sub-frame failing {url}")
            assert frame["url"] == SUB_FRAME_ADDRESS
            assert frames.wait_error_page(frame["id"]) == \
                error_document(url, text, code)
            failed.append(frame["id"])

        main = frames.main()
        assert main["url"] == server.url("/main.html")
        assert frames.evaluate(
            main["id"], "document.getElementById('own').textContent") == \
            "The page's own text"
        others = [f for f in frames.tree()[1:] if f["id"] not in failed]
        for frame in others:
            assert frame["url"].startswith(server.origin), frame
            assert "Failed to load URL" not in frames.document(frame["id"])
        frames.assert_settles({main["id"]: "#own",
                               **{frame: "h2" for frame in failed}})

    x11.request_close(wid)
    expect_clean_exit(client)


# Markup in the failed address ---------------------------------------------

# Fetches from the fixture server and a title change: either would show
# that the failed address was taken as markup or script.
PAYLOAD = ('<script src="{origin}/pwned.js"></script>'
           '<img src="{origin}/pwned.png" onerror="document.title=\'pwned\'">')


def chromium_escaped(text, query=False):
    """`text` as Chromium writes it in a URL's path, query or fragment."""
    for char, escape in (("<", "%3C"), (">", "%3E"), ('"', "%22"),
                         (" ", "%20")) + ((("'", "%27"),) if query else ()):
        text = text.replace(char, escape)
    return text


@pytest.mark.parametrize("where,scheme", [
    pytest.param("main", "http", id="main-frame"),
    pytest.param("main", "data", id="main-frame-bad-data-url"),
    pytest.param("sub", "http", id="sub-frame"),
])
def test_markup_in_failed_url_is_shown_as_text(where, scheme, launch, x11,
                                               server):
    payload = PAYLOAD.format(origin=server.origin)
    if scheme == "http":
        base = f"http://127.0.0.1:{free_port()}/"
        url = f"{base}{payload}?q={payload}#{payload}"
        failed = (base + chromium_escaped(payload) + "?q=" +
                  chromium_escaped(payload, query=True) + "#" +
                  chromium_escaped(payload))
        text, code = "ERR_CONNECTION_REFUSED", -102
    else:
        url = f"data:text/html;base64,{payload}"
        failed = "data:text/html;base64," + chromium_escaped(payload)
        text, code = "ERR_INVALID_URL", -300
    if where == "main":
        # The caption is the address with its escapes undone: text on the
        # window, never markup.
        start, caption = url, url if scheme == "data" else shown_address(url)
    else:
        server.pages["/main.html"] = html_page(
            "Framed", f"<iframe src='{html.escape(url)}'></iframe>")
        start, caption = server.url("/main.html"), "Framed"
    client = launch(f"--url={start}", devtools=True)

    def nothing_ran():
        assert [p for p in server.paths() if p.startswith("/pwned")] == []
        assert "pwned" not in x11.names(client.pid).values()

    with open_frames(client) as frames:
        if where == "main":
            frame = wait_for(
                lambda: (lambda main: main if frames.address(main) == failed
                         else None)(frames.main()), 20,
                f"the main frame at {failed}")
        else:
            frame = wait_for(lambda: frames.failed(failed), 20,
                             "the failed sub-frame")
        assert frames.wait_error_page(frame["id"]) == \
            error_document(failed, text, code)
        # Untitled, so the caption is the address; the frame page keeps
        # its own.
        x11.wait_captions(client.pid, [caption])
        frames.assert_settles({frame["id"]: "h2"}, watch=nothing_ran)
        assert frames.evaluate(frame["id"], "document.querySelector("
                                            "'h2').textContent") == \
            error_text(failed, text, code)
        assert frames.evaluate(frame["id"], "[document.title, document."
                                            "querySelectorAll('*').length]") \
            == ["", 4]
    nothing_ran()

    [wid] = x11.windows(client.pid)
    x11.request_close(wid)
    expect_clean_exit(client)


def test_page_cannot_forge_a_sub_frame_failure(launch, x11, server):
    # A page that writes what it guesses the engine's reports look like,
    # naming its own same-origin frame. Were one taken for a failure, the
    # page would be written into that frame (which would report it).
    forged = json.dumps({"frame": "0", "error": "ERR_<b>FORGED</b>",
                         "url": "<img src=/pwned.png>"})
    server.pages["/forge.html"] = html_page("Forger", f"""
        <iframe src="/listener.html"></iframe>
        <script>
        function forge() {{
          for (const guess of ['', 'undefined', 'null', '0'.repeat(32)])
            console.log('reelhaven-frame-error:' + guess + ':' +
                        {json.dumps(forged)});
          console.log('forged');
        }}
        </script>""")
    server.pages["/listener.html"] = html_page(
        "Listener", "<p id=own>listening</p><script>addEventListener("
                    "'message', () => fetch('/pwned-message'))</script>")
    client = launch(f"--url={server.url('/forge.html')}", devtools=True)

    wid = x11.wait_window_named(client.pid, "Forger")
    with open_frames(client, server.url("/forge.html")) as frames:
        [main, child] = wait_for(lambda: (lambda tree: tree if len(tree) == 2
                                          else None)(frames.tree()), 20,
                                 "the page and its frame")
        frames.wait_document(child["id"], lambda text: "listening" in text)
        frames.evaluate(main["id"], "forge()")
        frames.session.wait_event(
            lambda e: e["method"] == "Runtime.consoleAPICalled" and
            e["params"]["args"][0].get("value") == "forged", 20,
            "the page's forged reports")
        frames.assert_settles({main["id"]: "iframe", child["id"]: "#own"})
        assert frames.evaluate(child["id"], "document.body.innerText") == \
            "listening"
    assert [p for p in server.paths() if p.startswith("/pwned")] == []

    x11.request_close(wid)
    expect_clean_exit(client)


def test_failed_url_too_long_for_the_page_does_not_loop(launch, x11, server):
    # The page is loaded as a data: URL, which Chromium caps at 2 MiB; a
    # failed address of 1.5 MB does not fit once escaped, so the page cannot
    # be shown and Chromium's own error document stays. What must not
    # happen is a retry: the attempt ends as an aborted load, which shows
    # nothing, and the window goes on working.
    server.pages["/main.html"] = html_page("Main", "<p id=own>main")
    server.pages["/after.html"] = html_page("After")
    url = f"http://127.0.0.1:{free_port()}/?" + "%3C" * 500_000
    client = launch(f"--url={server.url('/main.html')}", devtools=True)

    wid = x11.wait_window_named(client.pid, "Main")
    with open_frames(client, server.url("/main.html")) as frames:
        frames.evaluate(frames.main()["id"],
                        f"location.href = {json.dumps(url)}")
        wait_for(lambda: frames.main().get("unreachableUrl") == url, 20,
                 "Chromium's error document for the long address")
        main = frames.main()["id"]
        frames.wait_document(main, lambda text: "<body" in text)
        frames.assert_settles({main: "body"})
        frames.evaluate(main, "location.href = "
                              f"{json.dumps(server.url('/after.html'))}")
        x11.wait_caption(wid, "After")

    x11.request_close(wid)
    expect_clean_exit(client)


# Loads that show nothing --------------------------------------------------

# Each action starts from the window at its start URL and returns the
# caption the window ends with and the element that must still be the one
# it was before. DevTools connections are made per command here: Chromium
# holds commands of a connection that was open when a navigation started
# until that navigation ends, and Chromium's side waits while the save
# dialog is open. From Chromium 134 (Qt WebEngine 6.10) on, a command for
# the page's renderer waits while any load of the page's own frame is
# under way, on a new connection too (engine/README.md, "Qt releases"), so
# what a page does while its load is held is set up beforehand and set
# off by the server: the page's own request /go, held until then.

def _while_held(client, page, server, script):
    """Starts the held load, then runs `script` in the page once the load
    is under way; returns when the page has run it."""
    go = server.hold("/go")
    client.devtools.evaluate(
        page, f"fetch('/go').then(() => {{ {script}; fetch('/done'); }});"
              " location.href = '/held.html'")
    wait_for(lambda: server.requested("/held.html"), 20, "the held request")
    go.set()
    wait_for(lambda: server.requested("/done"), 20, "the page's own step")


def _stop_held_navigation(client, page, x11, server):
    _while_held(client, page, server, "window.stop()")
    return "Main", "#own"


def _leave_held_navigation(client, page, x11, server):
    _while_held(client, page, server, "location.href = '/other.html'")
    x11.wait_captions(client.pid, ["Other"])
    return "Other", "#other"


def _cancel_download_link(client, page, x11, server):
    client.devtools.evaluate(page, "document.getElementById('dl').click()")
    _cancel_save_dialog(client, x11, server)
    return "Main", "#own"


def _cancel_download_start(client, page, x11, server):
    _cancel_save_dialog(client, x11, server)
    return "Reelhaven", "body"


def _cancel_save_dialog(client, x11, server):
    dialog = x11.wait_window_named(client.pid, save_as(server.origin))
    x11.key(dialog, "Escape")
    x11.wait_gone(dialog)


@pytest.mark.parametrize("start,action", [
    pytest.param("/main.html", _stop_held_navigation, id="window-stop"),
    pytest.param("/main.html", _leave_held_navigation, id="navigated-away"),
    pytest.param("/main.html", _cancel_download_link, id="download-link"),
    pytest.param("/file", _cancel_download_start, id="download-start-url"),
])
def test_aborted_load_shows_no_error_page(start, action, launch, x11, server):
    release = server.hold("/held.html")
    server.pages["/main.html"] = html_page(
        "Main", "<p id=own>main</p><a id=dl href=/file>get</a>")
    server.pages["/held.html"] = html_page("Held")
    server.pages["/other.html"] = html_page("Other", "<p id=other>other")
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": 'attachment; filename="report.csv"'}, b"1,2\n")
    client = launch(f"--url={server.url(start)}", devtools=True)

    page = None
    if start == "/main.html":
        x11.wait_captions(client.pid, ["Main"])
        page = client.devtools.wait_page_url(server.url(start))
        client.devtools.evaluate(
            page, "document.getElementById('own').seenBefore = true")
    caption, mark = action(client, page, x11, server)
    release.set()

    with open_frames(client) as frames:
        main = frames.main()["id"]
        if mark == "#own":
            # Still the document from before the aborted load.
            assert frames.evaluate(
                main, "document.getElementById('own').seenBefore === true")
        frames.assert_settles({main: mark})
        for frame in frames.tree():
            assert not frame.get("unreachableUrl"), frame
            assert "Failed to load URL" not in frames.document(frame["id"])
    assert x11.wait_captions(client.pid, [caption]) == [caption]

    [wid] = x11.windows(client.pid)
    x11.request_close(wid)
    expect_clean_exit(client)


# A page whose renderer ended ----------------------------------------------

STOPPED = "Page stopped"


def _dead_page_target(client, url):
    """The DevTools target of the engine's page for the dead page at `url`:
    shown under that address, titled that it stopped."""
    return client.devtools.wait_page(
        lambda p: p.get("url") == url and p.get("title") == STOPPED, 20,
        f"the page for the stopped {url}")


# The popup lies over its opener (no window manager): the button is clicked
# in the popup, the key is typed into the window beneath.
@pytest.mark.parametrize("mode,victim,reload", [
    pytest.param((), "popup", "button", id="native-popup-button"),
    pytest.param((), "main", "F5", id="native-main-F5"),
    pytest.param(("--use-views",), "popup", "button", id="views-popup-button"),
    pytest.param(("--use-views",), "main", "F5", id="views-main-F5"),
])
def test_page_whose_renderer_ended_says_so(mode, victim, reload, launch, x11,
                                           server):
    # The popup's address holds what must be escaped on the page.
    popup_path = "/popup.html?a=1&b=2"
    server.pages["/main.html"] = html_page("Main")
    server.pages["/popup.html"] = html_page("Popup")
    client = launch(*mode, f"--url={server.url('/main.html')}",
                    devtools=True)
    main_wid = x11.wait_window_named(client.pid, "Main")
    client.devtools.evaluate(
        client.devtools.wait_page_url(server.url("/main.html")),
        f"window.open({json.dumps(popup_path)}, '_blank', "
        "'width=500,height=400'), 0")
    popup_wid = x11.wait_window_named(client.pid, "Popup")
    urls = {main_wid: server.url("/main.html"),
            popup_wid: server.url(popup_path)}
    titles = {main_wid: "Main", popup_wid: "Popup"}
    wid = main_wid if victim == "main" else popup_wid

    # One renderer serves both pages of the site: both stop. Its pid as the
    # browser process knows it (under the sandbox a zygote's children are
    # not the renderers themselves).
    victims = wait_for(lambda: [
        p["id"] for p in client.devtools.call(
            client.devtools.browser(), "SystemInfo.getProcessInfo")[
                "processInfo"] if p["type"] == "renderer"], 20,
        "the renderer process")
    for pid in victims:
        os.kill(pid, signal.SIGKILL)
    for each in (main_wid, popup_wid):
        x11.wait_wm_names(each, STOPPED)
    target = _dead_page_target(client, urls[wid])
    shown = client.devtools.evaluate(target, """({
        address: document.getElementById('address').textContent,
        reason: document.getElementById('reason').textContent,
        reload: document.getElementById('reload').textContent,
        script: document.scripts.length})""")
    assert shown == {"address": urls[wid], "reason": shown["reason"],
                     "reload": "Reload", "script": 0}, shown
    assert "killed (signal 9)" in shown["reason"], shown

    # Nothing loads the dead page again by itself.
    since = time.monotonic()
    while time.monotonic() < since + SETTLE_S:
        assert not server.requested(urls[wid][len(server.origin):], since), \
            "the stopped page loaded again by itself"
        assert x11.wm_names(wid) == (STOPPED, STOPPED)
        time.sleep(0.1)

    if reload == "F5":
        x11.key(wid, "F5")
    else:
        box = client.devtools.evaluate(target, """(() => {
            const r = document.getElementById('reload')
                .getBoundingClientRect();
            return [Math.round(r.x + r.width / 2),
                    Math.round(r.y + r.height / 2)]; })()""")
        click_when_drawn(client, x11, wid, urls[wid], *box,
                         lambda: x11.name(wid) == titles[wid],
                         "the page to load again")
    x11.wait_wm_names(wid, titles[wid])
    # The other window still says that its page stopped.
    other = popup_wid if wid == main_wid else main_wid
    assert x11.wm_names(other) == (STOPPED, STOPPED)
    assert client.devtools.evaluate(
        client.devtools.wait_page_url(urls[wid]), "location.href") == urls[wid]

    x11.request_close(other)
    x11.wait_gone(other)
    x11.request_close(wid)
    expect_clean_exit(client)
