"""A small client for Chromium's DevTools endpoint (--remote-debugging-port)."""

import itertools
import json
import socket
import time
import urllib.error
import urllib.request

import websocket

from .waiting import wait_for

# The endpoint is on loopback: never go through a proxy from the environment.
_opener = urllib.request.build_opener(urllib.request.ProxyHandler({}))


class DevToolsError(RuntimeError):
    pass


class DevTools:
    def __init__(self, port):
        self.port = port
        self._ids = itertools.count(1)

    def pages(self):
        """The page targets: dicts with url, title, webSocketDebuggerUrl.

        Empty while the endpoint is not up yet.
        """
        try:
            with _opener.open(f"http://127.0.0.1:{self.port}/json/list",
                              timeout=5) as reply:
                targets = json.load(reply)
        except (urllib.error.URLError, ConnectionError, OSError, ValueError):
            return []
        return [t for t in targets if t.get("type") == "page"]

    def browser(self):
        """The browser target (/json/version): Browser, User-Agent and its
        webSocketDebuggerUrl, which call() takes like a page's."""
        with _opener.open(f"http://127.0.0.1:{self.port}/json/version",
                          timeout=5) as reply:
            return json.load(reply)

    def wait_page(self, predicate=lambda page: True, timeout=20, what=None):
        """Waits for a page target satisfying `predicate`; returns it."""
        return wait_for(
            lambda: next((p for p in self.pages() if predicate(p)), None),
            timeout, what or "a DevTools page target")

    def wait_page_url(self, url, timeout=20):
        return self.wait_page(lambda page: page.get("url") == url, timeout,
                              f"a page at {url}")

    def call(self, page, method, params=None, timeout=10):
        """Sends one protocol command to `page`; returns its result."""
        conn = websocket.create_connection(page["webSocketDebuggerUrl"],
                                           timeout=timeout,
                                           http_no_proxy=["127.0.0.1"])
        try:
            command_id = next(self._ids)
            conn.send(json.dumps({"id": command_id, "method": method,
                                  "params": params or {}}))
            while True:
                message = json.loads(conn.recv())
                if message.get("id") == command_id:
                    break
        finally:
            conn.close()
        if "error" in message:
            raise DevToolsError(f"{method}: {message['error']}")
        return message["result"]

    def session(self, page, timeout=10):
        """A connection to `page` kept open, which also records events."""
        return Session(page, self._ids, timeout)

    def evaluate(self, page, expression, timeout=10, user_gesture=False):
        """Evaluates `expression` in the page's main frame; returns its value.

        With user_gesture=True it runs as if the user had just clicked, so
        what a browser allows only then (window.open, say) is allowed.
        """
        result = self.call(page, "Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": True,
                            "userGesture": user_gesture}, timeout)
        if "exceptionDetails" in result:
            raise DevToolsError(
                f"{expression!r} threw: {result['exceptionDetails']}")
        return result["result"].get("value")


class Session:
    """One open DevTools connection to a page target.

    Commands are sent with call(); every event that arrives meanwhile is kept
    in `events` (dicts with method and params), in order. Use as a context
    manager, or close() it.
    """

    def __init__(self, page, ids, timeout=10):
        self._ids = ids
        self._timeout = timeout
        self.events = []
        self._conn = websocket.create_connection(
            page["webSocketDebuggerUrl"], timeout=timeout,
            http_no_proxy=["127.0.0.1"])

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        self._conn.close()

    def _receive(self, timeout):
        self._conn.settimeout(timeout)
        try:
            message = json.loads(self._conn.recv())
        except (websocket.WebSocketTimeoutException, socket.timeout):
            return None
        if "method" in message and "id" not in message:
            self.events.append(message)
        return message

    def call(self, method, params=None, timeout=None):
        timeout = self._timeout if timeout is None else timeout
        command_id = next(self._ids)
        self._conn.send(json.dumps({"id": command_id, "method": method,
                                    "params": params or {}}))
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            message = self._receive(left) if left > 0 else None
            if message is None:
                raise DevToolsError(f"{method}: no answer in {timeout}s")
            if message.get("id") == command_id:
                break
        if "error" in message:
            raise DevToolsError(f"{method}: {message['error']}")
        return message["result"]

    def pump(self, seconds):
        """Collects the events that arrive within `seconds`."""
        deadline = time.monotonic() + seconds
        while (left := deadline - time.monotonic()) > 0:
            self._receive(left)

    def wait_event(self, predicate, timeout, what="a DevTools event"):
        """Waits for a recorded or new event satisfying `predicate`."""
        deadline = time.monotonic() + timeout
        seen = 0
        while True:
            for event in self.events[seen:]:
                if predicate(event):
                    return event
            seen = len(self.events)
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"timed out after {timeout:g}s waiting "
                                    f"for {what}")
            self._receive(min(left, 0.5))

    def evaluate(self, expression, context_id=None, timeout=None):
        """Evaluates `expression` (in `context_id`, else the main frame)."""
        params = {"expression": expression, "returnByValue": True,
                  "awaitPromise": True}
        if context_id is not None:
            params["contextId"] = context_id
        result = self.call("Runtime.evaluate", params, timeout)
        if "exceptionDetails" in result:
            raise DevToolsError(
                f"{expression!r} threw: {result['exceptionDetails']}")
        return result["result"].get("value")
