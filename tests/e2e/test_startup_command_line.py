"""Start-up from the command line, seen from outside: the service's start
page when no address is given, a working window whatever the address or
the command line, --version and --help, a clear failure when there is no
display, helper process switches given by hand, and every process of a
run being the client's own executable. (The engine's switches that shape
the profile, the requests and the drawing: test_startup_switches.py.)"""

import os
import re
import resource
import signal
import subprocess
import time
import urllib.parse

import pytest
from Xlib import X

from conftest import REPO
from harness.checks import (answers, browser_windows, expect_clean_exit,
                            html)
from harness import process_tree
from harness.waiting import WaitTimeout, wait_for


# The start page -------------------------------------------------------------

@pytest.mark.parametrize("args", [
    pytest.param((), id="no-switches"),
    pytest.param(("--url=",), id="empty-url"),
    pytest.param(("--url",), id="url-without-value"),
])
def test_start_page_in_window_captioned_reelhaven(args, launch, x11, server,
                                                   service_host):
    # Chromium's own --host-resolver-rules (forwarded like every switch) sends
    # the service's host to the fixture server, whose answer is held back:
    # until it comes, the caption must stay the one given at creation.
    start_url = f"http://{service_host}/?cefapp=true"
    hostname = urllib.parse.urlsplit(start_url).hostname
    release = server.hold("/?cefapp=true")
    server.pages["/"] = html("Service start page")
    client = launch(
        *args, f"--host-resolver-rules=MAP {hostname} 127.0.0.1:{server.port}",
        devtools=True)

    request = wait_for(lambda: server.requested("/?cefapp=true"), 20,
                       "the start page request")
    host_header = {k.lower(): v for k, v in request.headers.items()}["host"]
    assert host_header.lower() == service_host.lower()
    # Read by caption, not by window id: see the note in harness/x11.py.
    assert x11.wait_captions(client.pid, ["Reelhaven"]) == ["Reelhaven"]

    release.set()
    wid = x11.wait_window_named(client.pid, "Service start page")
    assert x11.windows(client.pid) == [wid]
    page = client.devtools.wait_page_url(start_url)
    assert client.devtools.evaluate(page, "location.href") == start_url

    x11.request_close(wid)
    expect_clean_exit(client)


# Odd command lines and start addresses --------------------------------------

@pytest.mark.parametrize("args", [
    pytest.param([], id="no-switches"),
    pytest.param([b"--url=not a url"], id="not-a-url"),
    pytest.param([b"--url={origin}/" + b"a" * 100_000], id="100KB-url"),
    pytest.param([b"--url=\xff\xfe\x80bad\xc3("], id="invalid-utf8"),
    pytest.param([b"--url=http://[::1"], id="unclosed-ipv6-host"),
])
def test_odd_command_line_still_gives_a_closable_window(args, launch, x11,
                                                         server):
    args = [a.replace(b"{origin}", server.origin.encode()) for a in args]
    client = launch(*args)
    x11.wait_windows(client.pid, 1, timeout=30)
    # Whatever the page turned out to be, it has reached the window once the
    # caption has left its creation value; that window is the one to close.
    wid = wait_for(
        lambda: next((w for w, caption in x11.names(client.pid).items()
                      if caption != "Reelhaven"), None),
        20, "the page to reach the window's caption")
    assert x11.windows(client.pid) == [wid]
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("url,caption,alert", [
    pytest.param("javascript:alert('hello')", "Reelhaven", True,
                 id="javascript-alert"),
    pytest.param("javascript:void(document.title='Set by script')",
                 "Set by script", False, id="javascript-title"),
    pytest.param("data:text/html,<title>Data page</title><p>hello",
                 "Data page", False, id="data-html"),
    # Nothing handles the scheme: the load is aborted, which shows nothing.
    pytest.param("reelhaven-unknown:thing", "Reelhaven", False,
                 id="unknown-scheme"),
])
def test_odd_start_url_gives_a_working_window(url, caption, alert, launch,
                                              x11):
    client = launch(f"--url={url}", devtools=True)
    [wid] = x11.wait_windows(client.pid, 1, timeout=30)
    if alert:
        box = wait_for(lambda: [w for w, c in x11.names(client.pid).items()
                                if c == "This page says"], 20,
                       "the alert box")
        x11.key(box[0], "Return")
        x11.wait_gone(box[0])
    [wid] = browser_windows(x11, client, caption)
    page = client.devtools.wait_page()
    assert answers(client, page, 10)
    assert "Failed to load URL" not in client.devtools.evaluate(
        page, "document.documentElement.outerHTML")
    x11.request_close(wid)
    expect_clean_exit(client)


# --version, --help, and no display ------------------------------------------

def run_without_display(binary, home, cwd, *args, display=None):
    """Runs the client to its end with no display to open (DISPLAY unset,
    or `display` that leads nowhere); core files allowed, so that an abort
    would leave one in `cwd`."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "QTWEBENGINE_", "WAYLAND"))}
    env.pop("DISPLAY", None)
    if display is not None:
        env["DISPLAY"] = display
    env["HOME"] = str(home)

    def allow_core_files():
        resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY,
                                                  resource.RLIM_INFINITY))
    return subprocess.run([binary, *args], env=env, cwd=cwd,
                          capture_output=True, timeout=30,
                          preexec_fn=allow_core_files,
                          stdin=subprocess.DEVNULL)


def readme_switches():
    """The switches of the switch tables (first column) in the README and
    in the user's guide, which lists every one."""
    found = []
    for page in ("README.md", os.path.join("docs", "user-guide.md")):
        with open(os.path.join(REPO, page), encoding="utf-8") as f:
            found += re.findall(r"^\| `(--[a-z-]+)", f.read(), re.M)
    return found


VERSION = re.compile(r"Reelhaven (\d+\.\d+\.\d+)\n"
                     r"Qt WebEngine (\d+\.\d+\.\d+) "
                     r"\(Chromium (\d+\.\d+\.\d+\.\d+)\)\n"
                     r"Widevine: (none found|/.+)\n")


@pytest.mark.parametrize("args", [
    pytest.param(("--version",), id="version"),
    pytest.param(("--help",), id="help"),
    pytest.param(("--version", "--url=http://127.0.0.1:9/"), id="version-url"),
])
def test_prints_and_exits_zero_without_a_display(args, binary, home,
                                                  tmp_path):
    cwd = tmp_path / "cwd"
    cwd.mkdir()
    result = run_without_display(binary, home, cwd, *args)
    assert result.returncode == 0, result
    assert result.stderr == b""
    assert os.listdir(cwd) == []
    out = result.stdout.decode()
    if args[0] == "--version":
        assert VERSION.fullmatch(out), out
    else:
        assert out.startswith("Usage: reelhaven [switches]\n"), out
        listed = readme_switches()
        assert "--version" in listed and "--help" in listed, listed
        missing = [s for s in listed if not re.search(
            rf"^  {re.escape(s)}(=|\s|$)", out, re.M)]
        assert not missing, out


# Widevine CDMs as Chrome and Firefox install them (a library file and the
# manifest.json that gives its version), in a test home folder.
CHROME_CDM = ".config/google-chrome/WidevineCdm/4.10.2710.0"
CHROME_CDM_LIBRARY = "_platform_specific/linux_x64/libwidevinecdm.so"
FIREFOX_CDM = ".mozilla/firefox/ab12cd.default-release/gmp-widevinecdm/4.10.2557.0"


def install_cdm(folder, library, version):
    """A fake CDM: an empty library and, with `version`, its manifest."""
    path = folder / library
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"")
    if version:
        (folder / "manifest.json").write_text(
            f'{{"name": "WidevineCdm", "version": "{version}"}}')
    return path


@pytest.mark.parametrize("installed,switch,expected", [
    pytest.param((), None, "none found", id="none"),
    pytest.param(((CHROME_CDM, CHROME_CDM_LIBRARY, "4.10.2710.0"),), None,
                 "{0} (version 4.10.2710.0)", id="chrome"),
    pytest.param(((FIREFOX_CDM, "libwidevinecdm.so", "4.10.2557.0"),), None,
                 "{0} (version 4.10.2557.0)", id="firefox"),
    # The switch alone counts where it is given, as in the engine.
    pytest.param((("cdm", "libwidevinecdm.so", None),
                  (CHROME_CDM, CHROME_CDM_LIBRARY, "4.10.2710.0")), "{0}",
                 "{0}", id="switch-wins"),
    pytest.param(((CHROME_CDM, CHROME_CDM_LIBRARY, "4.10.2710.0"),),
                 "/nonexistent/libwidevinecdm.so", "none found",
                 id="switch-names-nothing"),
])
def test_version_names_the_widevine_cdm_the_engine_would_load(
        installed, switch, expected, binary, home, tmp_path):
    paths = [str(install_cdm(home / folder, library, version))
             for folder, library, version in installed]
    args = ["--version"]
    if switch:
        args.append("--widevine-path=" + switch.format(*paths))
    out = run_without_display(binary, home, tmp_path, *args)
    assert out.returncode == 0, out
    text = out.stdout.decode()
    assert VERSION.fullmatch(text), text
    assert text.splitlines()[-1] == "Widevine: " + expected.format(*paths)


def test_version_is_the_running_engines(binary, launch, x11, server, home,
                                        tmp_path):
    out = run_without_display(binary, home, tmp_path, "--version")
    _, qt, chromium, _ = VERSION.fullmatch(out.stdout.decode()).groups()

    server.pages["/p"] = html("Versions")
    client = launch(f"--url={server.url('/p')}", devtools=True)
    [wid] = browser_windows(x11, client, "Versions", timeout=40)
    # Chromium's own default User-Agent names both; from Chromium 110 on it
    # gives only the major version ("Chrome/134.0.0.0").
    agent = client.devtools.browser()["User-Agent"]
    major = chromium.split(".")[0]
    assert (f" QtWebEngine/{qt} Chrome/{chromium} " in agent
            or f" QtWebEngine/{qt} Chrome/{major}.0.0.0 " in agent), agent
    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("display,line", [
    pytest.param(None, "reelhaven: cannot open a display: neither "
                 "WAYLAND_DISPLAY nor DISPLAY is set", id="unset"),
    pytest.param("", "reelhaven: cannot open a display: neither "
                 "WAYLAND_DISPLAY nor DISPLAY is set", id="empty"),
    pytest.param(":987", 'reelhaven: cannot open display ":987"',
                 id="no-server"),
])
def test_no_display_exits_one_with_one_line(display, line, binary, home,
                                            tmp_path):
    cwd = tmp_path / "cwd"
    cwd.mkdir()
    started = time.monotonic()
    result = run_without_display(binary, home, cwd,
                                 "--url=http://127.0.0.1:9/", display=display)
    elapsed = time.monotonic() - started
    assert result.returncode == 1, result
    assert result.stderr.decode().splitlines() == [line]
    assert result.stdout == b""
    assert elapsed < 5, elapsed
    assert os.listdir(cwd) == []


# Helper processes -----------------------------------------------------------

def test_every_process_is_the_client_executable(launch, x11, server):
    # A frame of another site (a renderer of its own) and a popup: a page
    # opens windows on its own site only (others go to the desktop's
    # browser), frames load from any site.
    server.pages["/main.html"] = html(
        "Main", f"<iframe src='http://localhost:{server.port}/other.html'>"
                "</iframe>",
        script="onload = () => window.open('/popup.html', '_blank', "
               "'width=300,height=200')")
    server.pages["/other.html"] = html("Other origin")
    server.pages["/popup.html"] = html("Popup")
    client = launch(f"--url={server.url('/main.html')}", devtools=True)
    ids = browser_windows(x11, client, "Main", "Popup")
    wait_for(lambda: server.requested("/other.html"), 20,
             "the other site's frame")

    children = client.descendants()
    assert children, "no sub-process under the client"
    foreign = {pid: process_tree.command_line(pid) for pid in children
               if process_tree.executable(pid) not in (None, client.binary)}
    assert foreign == {}

    for wid in ids:
        x11.request_close(wid)
    expect_clean_exit(client)


def test_leftover_check_sees_a_live_helper(launch, x11, server):
    """The check behind every clean exit finds helpers that are still alive,
    also one that has left the client's process tree."""
    server.pages["/main.html"] = html("Main")
    client = launch(f"--url={server.url('/main.html')}")
    browser_windows(x11, client, "Main")
    helpers = client.descendants()
    assert helpers, "no sub-process under the client"
    assert set(helpers) <= set(client.leftovers())

    # A helper that cannot end (stopped), orphaned by the client's death.
    stray = helpers[-1]
    os.kill(stray, signal.SIGSTOP)
    os.kill(client.pid, signal.SIGKILL)
    client.wait_exit(10)
    assert process_tree.parent(stray) != client.pid
    assert stray in client.leftovers()
    with pytest.raises(WaitTimeout):
        client.wait_no_leftovers(timeout=1)


def watch_new_windows(x11):
    """From now on, every window made on the display is reported to
    `new_windows`."""
    x11.root.change_attributes(event_mask=X.SubstructureNotifyMask)
    x11.dpy.sync()


def new_windows(x11):
    """The windows made (or mapped) on the display since the last call."""
    x11.dpy.sync()
    made = set()
    while x11.dpy.pending_events():
        event = x11.dpy.next_event()
        if event.type in (X.CreateNotify, X.MapNotify):
            made.add(event.window.id)
    return made


@pytest.mark.parametrize("args", [
    pytest.param(["--type=renderer"], id="renderer"),
    pytest.param(["--type=zygote"], id="zygote"),
    pytest.param(["--type=gpu-process"], id="gpu-process"),
    pytest.param(["--type=bogus"], id="bogus"),
    # Utility helpers have their channel on an inherited descriptor, not
    # named by any switch; by hand that descriptor is not open.
    pytest.param(["--type=utility",
                  "--utility-sub-type=audio.mojom.AudioService"],
                 id="utility-audio"),
    pytest.param(["--type=utility",
                  "--utility-sub-type=video_capture.mojom.VideoCaptureService"],
                 id="utility-video-capture"),
    # A channel that is no socket (the log file) is no parent either.
    pytest.param(["--type=renderer", "--mojo-platform-channel-handle=1"],
                 id="renderer-channel-not-a-socket"),
])
def test_helper_type_without_parent_exits_at_once(args, launch, x11, server):
    server.pages["/page.html"] = html("Page")
    watch_new_windows(x11)
    started = time.monotonic()
    client = launch(*args, f"--url={server.url('/page.html')}")

    code = client.wait_exit(30)
    took = time.monotonic() - started
    # An exit code of its own, not a signal.
    assert code > 0, f"exit code {code}"
    assert took < 5, f"exited after {took:.1f}s"
    client.wait_no_leftovers()
    assert new_windows(x11) == set(), "a window was made"
    assert server.paths() == []


def test_empty_type_starts_the_browser(launch, x11, server):
    server.pages["/page.html"] = html("Page")
    watch_new_windows(x11)
    client = launch("--type=", f"--url={server.url('/page.html')}")
    [wid] = browser_windows(x11, client, "Page")
    assert new_windows(x11), "the window went unseen"
    assert server.paths()[0] == "/page.html"
    x11.request_close(wid)
    expect_clean_exit(client)

