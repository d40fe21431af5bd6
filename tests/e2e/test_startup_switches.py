"""The engine's own start-up switches, seen from outside: a profile kept in
--cache-path across restarts (and a clear fallback where the path cannot
be used), the user agent and languages the server sees, Chromium's log
file, and the device scale factor. (One client per profile folder:
test_desktop_relaunch.py; the command line itself and start-up without a
display: test_startup_command_line.py.)"""

import os
import re
import socket

import pytest

from harness.checks import browser_windows, expect_clean_exit, html


# --cache-path: what a page stores survives a restart ------------------------

# Sets two cookies from the server (one persistent, one for the session
# only) and, in the page, a localStorage item, an IndexedDB record and a
# service worker; the caption says when all of it is in place.
STORE_SCRIPT = """
localStorage.setItem('kept', 'ls-value');
const registered = navigator.serviceWorker.register('/sw.js')
    .then(() => navigator.serviceWorker.ready);
const open = indexedDB.open('keep', 1);
open.onupgradeneeded = () => open.result.createObjectStore('things');
open.onsuccess = () => {
  const tx = open.result.transaction('things', 'readwrite');
  tx.objectStore('things').put('idb-value', 'kept');
  tx.oncomplete = () => registered.then(() => { document.title = 'stored'; });
};
"""

# Reads all of it back into the caption.
READ_SCRIPT = """
const ls = localStorage.getItem('kept');
const open = indexedDB.open('keep', 1);
open.onupgradeneeded = () => open.result.createObjectStore('things');
open.onsuccess = () => {
  const get = open.result.transaction('things').objectStore('things')
      .get('kept');
  get.onsuccess = () => navigator.serviceWorker.getRegistrations()
      .then((workers) => {
    document.title = 'read ls=' + ls + ' idb=' + get.result +
                     ' sw=' + workers.length +
                     ' cookie=' + document.cookie.split('; ').sort().join('; ');
  });
};
"""


def store_pages(server):
    server.pages["/store"] = (
        200, {"Set-Cookie": "persistent=p1; Max-Age=86400; Path=/"},
        "<!doctype html><title>storing</title>"
        f"<script>{STORE_SCRIPT}</script>")
    # A second header of the same name needs its own response line.
    server.pages["/store-session"] = (
        200, {"Set-Cookie": "session=s1; Path=/"},
        "<!doctype html><title>session</title>"
        "<script>location.replace('/store')</script>")
    server.pages["/read"] = html("reading", script=READ_SCRIPT)
    server.pages["/sw.js"] = (200, {"Content-Type": "text/javascript"},
                              "self.addEventListener('fetch', () => {});")


def cookies_of(request):
    headers = {k.lower(): v for k, v in request.headers.items()}
    return sorted(c.strip() for c in headers.get("cookie", "").split(";")
                  if c.strip())


@pytest.mark.parametrize("switches,expected_cookies,kept", [
    pytest.param(("--cache-path={cache}",), ["persistent=p1"], True,
                 id="cache-path"),
    pytest.param(("--cache-path={cache}", "--persist-session-cookies"),
                 ["persistent=p1", "session=s1"], True,
                 id="cache-path-persist-session-cookies"),
    pytest.param((), [], False, id="in-memory"),
])
def test_profile_survives_restart_only_with_cache_path(
        switches, expected_cookies, kept, launch, x11, server, tmp_path):
    cache = tmp_path / "profile"
    args = [s.format(cache=cache) for s in switches]
    store_pages(server)

    first = launch(f"--url={server.url('/store-session')}", *args)
    [wid] = browser_windows(x11, first, "stored", timeout=40)
    x11.request_close(wid)
    expect_clean_exit(first)
    if kept:
        assert (cache / "reelhaven.lock").exists()
        assert cache.stat().st_mode & 0o777 == 0o700, oct(cache.stat().st_mode)
        assert len(os.listdir(cache)) > 1, os.listdir(cache)
    else:
        assert not cache.exists()

    second = launch(f"--url={server.url('/read')}", *args)
    if kept:
        caption = ("read ls=ls-value idb=idb-value sw=1 cookie=" +
                   "; ".join(expected_cookies))
    else:
        caption = "read ls=null idb=undefined sw=0 cookie="
    [wid] = browser_windows(x11, second, caption, timeout=40)
    assert cookies_of(server.requested("/read")) == expected_cookies
    x11.request_close(wid)
    expect_clean_exit(second)


@pytest.mark.parametrize("cache_path,problem", [
    pytest.param("profile", 'reelhaven: the cache path "profile" is not '
                 "absolute; keeping this session's data in memory only",
                 id="relative"),
    pytest.param("{file}/profile", 'reelhaven: cannot create the cache '
                 'folder "{file}/profile"; keeping this session\'s data in '
                 "memory only", id="below-a-file"),
])
def test_unusable_cache_path_falls_back_to_memory(
        cache_path, problem, launch, x11, server, tmp_path):
    blocker = tmp_path / "a-file"
    blocker.write_text("not a folder")
    cache_path = cache_path.format(file=blocker)
    server.pages["/p"] = html("In memory")
    client = launch(f"--url={server.url('/p')}", f"--cache-path={cache_path}")
    [wid] = browser_windows(x11, client, "In memory", timeout=40)
    # Run as root, the client also says that pages run without Chromium's
    # sandbox (test_sandbox.py); that line is not about the cache.
    lines = [line for line in client.log_text().splitlines()
             if line.startswith("reelhaven:") and "sandbox" not in line]
    assert lines == [problem.format(file=blocker)]
    assert os.listdir(tmp_path / "cwd") == []
    x11.request_close(wid)
    expect_clean_exit(client)


# What the server and the page see -------------------------------------------

LANGUAGE_CASES = [
    # switches, environment locale, user agent (None: the engine's),
    # Accept-Language, navigator.languages
    pytest.param((), "C.UTF-8", None, "en-US,en;q=0.9", ["en-US", "en"],
                 id="defaults"),
    pytest.param(("--user-agent=Foo/1.0",), "C.UTF-8", "Foo/1.0",
                 "en-US,en;q=0.9", ["en-US", "en"], id="user-agent"),
    pytest.param(("--lang=de",), "C.UTF-8", None,
                 "de,en-US;q=0.9,en;q=0.8", ["de", "en-US", "en"],
                 id="lang"),
    pytest.param((), "fr_CA.UTF-8", None, "fr-CA,fr;q=0.9,en-US;q=0.8,en;q=0.7",
                 ["fr-CA", "fr", "en-US", "en"], id="environment-locale"),
    pytest.param(("--lang=de", "--accept-lang=fr-CA,fr"), "C.UTF-8", None,
                 "fr-CA,fr;q=0.9", ["fr-CA", "fr"], id="accept-lang"),
]


@pytest.mark.parametrize("switches,locale,agent,accept,languages",
                         LANGUAGE_CASES)
def test_user_agent_and_languages_reach_server_and_page(
        switches, locale, agent, accept, languages, launch, x11, server):
    server.pages["/page"] = html(
        "Languages", "<img src='/pixel.png'>",
        "fetch('/fetched').then(() => { document.title = 'fetched'; })")
    server.pages["/pixel.png"] = (200, {"Content-Type": "image/png"}, b"")
    server.pages["/fetched"] = (200, {"Content-Type": "text/plain"}, "ok")
    client = launch(f"--url={server.url('/page')}", *switches, devtools=True,
                    env={"LANG": locale, "LC_ALL": locale})
    [wid] = browser_windows(x11, client, "fetched", timeout=40)

    for path in ("/page", "/pixel.png", "/fetched"):
        request = server.requested(path)
        assert request, (path, server.paths())
        headers = {k.lower(): v for k, v in request.headers.items()}
        assert headers.get("accept-language") == accept, (path, headers)
        if agent:
            assert headers["user-agent"] == agent, (path, headers)
        else:
            assert "QtWebEngine" in headers["user-agent"], (path, headers)

    page = client.devtools.wait_page_url(server.url("/page"))
    seen = client.devtools.evaluate(
        page, "[navigator.userAgent, navigator.language, navigator.languages]")
    assert seen[0] == (agent or headers["user-agent"])
    assert seen[1] == languages[0]
    assert seen[2] == languages
    x11.request_close(wid)
    expect_clean_exit(client)


# Chromium's log -------------------------------------------------------------

# Chromium's log line prefix: [pid:tid:date/time:LEVEL:file(line)].
LOG_LINE = re.compile(r"^\[\d+:\d+:\d+/\d+\.\d+:([A-Z0-9]+):", re.M)


def log_levels(path):
    with open(path, errors="replace") as f:
        return {m.group(1) for m in map(LOG_LINE.match, f) if m}


# A start logs VERBOSE1 and INFO lines in verbose mode; the levels above
# verbose must filter them out. Every run is given a DevTools port that is
# taken, which Chromium reports with ERROR lines: each level that keeps
# errors must show them, so that an empty log never passes.
@pytest.mark.parametrize("severity,allowed,required", [
    pytest.param("verbose", None, {"VERBOSE1", "INFO", "ERROR"},
                 id="verbose"),
    pytest.param("info", {"INFO", "WARNING", "ERROR", "FATAL"},
                 {"ERROR"}, id="info"),
    pytest.param("error", {"ERROR", "FATAL"}, {"ERROR"}, id="error"),
    pytest.param(None, {"ERROR", "FATAL"}, {"ERROR"}, id="default-errors"),
    pytest.param("disable", set(), set(), id="disable"),
])
def test_log_file_written_at_given_severity(severity, allowed, required,
                                            launch, x11, server, tmp_path):
    log = tmp_path / "chromium.log"
    server.pages["/p"] = html("Logged")
    taken = socket.socket()
    taken.bind(("127.0.0.1", 0))
    taken.listen()
    client = launch(f"--url={server.url('/p')}", f"--log-file={log}",
                    f"--remote-debugging-port={taken.getsockname()[1]}",
                    *([f"--log-severity={severity}"] if severity else []))
    [wid] = browser_windows(x11, client, "Logged", timeout=40)
    x11.request_close(wid)
    expect_clean_exit(client)
    taken.close()

    if severity == "disable":
        assert not log.exists()
        assert not LOG_LINE.search(client.log_text())
        return
    assert log.exists()
    assert os.stat(log).st_mode & 0o077 == 0, oct(os.stat(log).st_mode)
    levels = log_levels(log)
    assert required <= levels, levels
    if allowed is not None:
        assert levels <= allowed, levels


# --force-device-scale-factor ------------------------------------------------

@pytest.mark.parametrize("switches,ratio", [
    pytest.param((), 1, id="default"),
    pytest.param(("--force-device-scale-factor=2",), 2, id="factor-2"),
])
def test_device_scale_factor_scales_page_and_window(switches, ratio, launch,
                                                    x11, server):
    server.pages["/p"] = html("Scaled")
    client = launch(f"--url={server.url('/p')}", "--use-views", *switches,
                    devtools=True)
    [wid] = browser_windows(x11, client, "Scaled", timeout=40)
    page = client.devtools.wait_page_url(server.url("/p"))
    dpr, width, height = client.devtools.evaluate(
        page, "[devicePixelRatio, innerWidth, innerHeight]")
    assert dpr == ratio
    # The views window asks for 800 by 600 (CSS pixels at this scale); the
    # page fills it, drawn at `ratio` device pixels per CSS pixel.
    assert (width, height) == (800, 600)
    assert x11.geometry(wid)[2:] == (800 * ratio, 600 * ratio)
    x11.request_close(wid)
    expect_clean_exit(client)
