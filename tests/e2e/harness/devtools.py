"""A small client for Chromium's DevTools endpoint (--remote-debugging-port)."""

import itertools
import json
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

    def evaluate(self, page, expression, timeout=10):
        """Evaluates `expression` in the page's main frame; returns its value."""
        result = self.call(page, "Runtime.evaluate",
                           {"expression": expression, "returnByValue": True,
                            "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise DevToolsError(
                f"{expression!r} threw: {result['exceptionDetails']}")
        return result["result"].get("value")
