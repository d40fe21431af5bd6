"""Test pages served over HTTP from 127.0.0.1, in-process and threaded."""

import http.server
import threading
import time
import urllib.parse

NOT_FOUND = (404, {"Content-Type": "text/html; charset=utf-8"},
             "<!doctype html><title>Not found</title><p>no such fixture page")


class FixtureServer:
    """Serves `pages` and records every request.

    pages maps a path (with its query, or without it to match any query) to
    either a (status, headers, body) tuple, where body is str (sent as UTF-8),
    bytes, or an iterable of bytes (sent part by part, as each comes, with no
    Content-Length: a download still arriving), or a callable taking the Request and returning such a tuple.
    Unknown paths get NOT_FOUND, a 404 with a body.

    hold(path) makes requests for that path wait, headers unsent, until the
    returned event is set (or the server stops); this is how a test keeps a
    load in flight for as long as it needs.

    `port` 0 takes a free one; another is for a server that comes up on an
    address a client has already tried. A POST is recorded and answered as
    a GET is.
    """

    def __init__(self, hold_timeout=60, port=0):
        self.pages = {}
        self.requests = []
        self._holds = {}
        self._hold_timeout = hold_timeout
        self._lock = threading.Lock()
        self._stopping = threading.Event()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.0"

            def do_GET(self):
                server._serve(self)

            do_POST = do_GET

            def log_message(self, *args):
                pass

        self._httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                                      Handler)
        self._httpd.daemon_threads = True
        self._httpd.block_on_close = False
        self.port = self._httpd.server_address[1]
        self._thread = threading.Thread(target=self._httpd.serve_forever,
                                        name="fixture-http", daemon=True)
        self._thread.start()

    @property
    def origin(self):
        return f"http://127.0.0.1:{self.port}"

    def url(self, path):
        return self.origin + path

    def hold(self, path):
        gate = threading.Event()
        with self._lock:
            self._holds[path] = gate
        return gate

    def paths(self):
        with self._lock:
            return [request.path for request in self.requests]

    def requested(self, path, since=None):
        """The first recorded request for `path` (query included), or None;
        with `since` (a time.monotonic() value), the first at or after it."""
        with self._lock:
            return next((r for r in self.requests if r.path == path and
                         (since is None or r.time >= since)), None)

    def stop(self):
        self._stopping.set()
        with self._lock:
            for gate in self._holds.values():
                gate.set()
        self._httpd.shutdown()
        self._httpd.server_close()
        self._thread.join(5)

    def _serve(self, handler):
        request = Request(handler.command, handler.path,
                          dict(handler.headers.items()))
        with self._lock:
            self.requests.append(request)
            gate = self._holds.get(request.path)
        if gate is not None:
            gate.wait(self._hold_timeout)
            if self._stopping.is_set():
                return
        bare = urllib.parse.urlsplit(request.path).path
        page = self.pages.get(request.path, self.pages.get(bare, NOT_FOUND))
        status, headers, body = page(request) if callable(page) else page
        if isinstance(body, str):
            body = body.encode("utf-8")
        # Any other iterable is a body sent in parts as they come, ended by
        # closing the connection.
        streamed = not isinstance(body, bytes)
        try:
            handler.send_response(status)
            sent = {name.lower() for name in headers}
            if "content-type" not in sent:
                handler.send_header("Content-Type", "text/html; charset=utf-8")
            for name, value in headers.items():
                handler.send_header(name, value)
            if not streamed:
                handler.send_header("Content-Length", str(len(body)))
            handler.send_header("Cache-Control", "no-store")
            handler.end_headers()
            for part in body if streamed else (body,):
                handler.wfile.write(part)
                handler.wfile.flush()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the client went away; its request is still recorded


class Request:
    def __init__(self, method, path, headers):
        self.method = method
        self.path = path
        self.headers = headers
        self.time = time.monotonic()  # when it arrived

    def __repr__(self):
        return f"Request({self.method} {self.path})"
