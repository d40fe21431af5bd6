"""Chromium's sandbox: on for an ordinary user, with every renderer of the
client under a seccomp filter in user and PID namespaces of its own; off,
with one line saying so, where it cannot run (as root)."""

import os
import pwd
import shutil
import tempfile

import pytest

from conftest import TEST_USER
from harness.checks import browser_windows, expect_clean_exit, html
from harness.client import Client
from harness.waiting import wait_for

SANDBOX_OFF_AS_ROOT = ("reelhaven: running as root: pages run without "
                       "Chromium's sandbox")
SANDBOX_OFF_WITHOUT_NAMESPACES = (
    "reelhaven: the kernel gives this user no namespaces (No space left on "
    "device): pages run without Chromium's sandbox")


def status(pid):
    with open(f"/proc/{pid}/status") as f:
        return dict(line.rstrip("\n").split(":\t", 1) for line in f
                    if ":\t" in line)


def namespace(pid, kind):
    return os.readlink(f"/proc/{pid}/ns/{kind}")


def renderers(client):
    """Pids of the client's renderers, as its browser process reports them
    (renderers keep the zygote's command line, so /proc cannot tell them
    apart)."""
    def listed():
        browser = client.devtools.browser()
        info = client.devtools.call(browser, "SystemInfo.getProcessInfo")
        return [p["id"] for p in info["processInfo"]
                if p["type"] == "renderer"]
    return wait_for(listed, 20, "the renderers")


# The popup's site, mapped to the fixture server.
POPUP_HOST = "popup.test"


def assert_unsandboxed_and_said_once(client, line):
    """No renderer runs under a seccomp filter, and the log says why in
    exactly the one line `line`."""
    for pid in renderers(client):
        assert status(pid)["Seccomp"] == "0", pid
    assert [text for text in client.log_text().splitlines()
            if "sandbox" in text] == [line]


def start_with_popup(launch, x11, server, *switches):
    """Starts the client on an opener page, which then opens a popup after
    a user gesture; the popup holds a frame of another site (so with a
    renderer of its own: a page opens windows on its own site only).
    Returns the client and the two window ids."""
    server.pages["/opener"] = html("Opener")
    server.pages["/popup"] = html(
        "Popup", f"<iframe src='http://{POPUP_HOST}:{server.port}/frame'>"
                 "</iframe>")
    server.pages["/frame"] = html("Frame")
    client = launch(f"--url={server.url('/opener')}", *switches,
                    f"--host-resolver-rules=MAP {POPUP_HOST} 127.0.0.1",
                    devtools=True)
    browser_windows(x11, client, "Opener", timeout=40)
    page = client.devtools.wait_page_url(server.url("/opener"))
    popup_url = server.url("/popup")
    client.devtools.evaluate(
        page, f"window.open({popup_url!r}, '_blank', 'width=320,height=240')"
        " && true", user_gesture=True)
    windows = browser_windows(x11, client, "Opener", "Popup")
    wait_for(lambda: server.requested("/frame"), 20, "the other site's frame")
    return (client, *windows)


@pytest.mark.as_user
@pytest.mark.parametrize("switches", [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
])
def test_every_renderer_is_sandboxed_for_an_ordinary_user(switches, launch,
                                                          x11, server, run_as):
    client, opener_wid, popup_wid = start_with_popup(launch, x11, server,
                                                     *switches)
    user = run_as[0] if run_as else os.getuid()

    browser = client.pid
    assert status(browser)["Uid"].split()[0] == str(user)
    for pid in renderers(client):
        seen = status(pid)
        assert seen["Seccomp"] == "2", (pid, seen["Seccomp"])
        assert seen["Uid"].split()[0] == str(user), pid
        for kind in ("user", "pid"):
            assert namespace(pid, kind) != namespace(browser, kind), (pid, kind)
    assert "sandbox" not in client.log_text()

    x11.request_close(popup_wid)
    x11.request_close(opener_wid)
    expect_clean_exit(client)


def test_root_runs_without_the_sandbox_and_says_so_once(launch, x11, server):
    if os.getuid() != 0:
        pytest.skip("only root cannot run Chromium's sandbox")
    client, opener_wid, popup_wid = start_with_popup(launch, x11, server)

    assert_unsandboxed_and_said_once(client, SANDBOX_OFF_AS_ROOT)

    x11.request_close(popup_wid)
    x11.request_close(opener_wid)
    expect_clean_exit(client)


# In a user namespace of its own whose limit of further user namespaces is
# 0 (/proc/sys/user/max_user_namespaces holds per namespace), an ordinary
# user can make none, as on a kernel that gives users no namespaces: the
# shell below, root in that namespace once the test has written its ID
# maps, sets the limit and becomes the test user before it starts the
# client. It keeps the namespace's powers from unshare (--keep-caps) rather
# than gaining them by starting again as root: under bubblewrap, as in the
# Debian 13 root, a new program started as root gains none.
NO_NAMESPACES = """
while [ -z "$(cat /proc/self/uid_map)" ]; do sleep 0.05; done
echo 0 > /proc/sys/user/max_user_namespaces &&
  exec setpriv --reuid="$REELHAVEN_UID" --regid="$REELHAVEN_GID" \\
    --clear-groups "$@"
"""


@pytest.mark.parametrize("switches", [
    pytest.param((), id="native"),
    pytest.param(("--use-views",), id="views"),
])
def test_without_user_namespaces_runs_unsandboxed_and_says_so(
        switches, binary, xserver, x11, server, tmp_path):
    if os.getuid() != 0 or not shutil.which("setpriv"):
        pytest.skip("making a kernel limit of no namespaces needs root")
    account = pwd.getpwnam(TEST_USER)
    root = tempfile.mkdtemp(prefix="reelhaven-e2e-")
    try:
        os.chown(root, account.pw_uid, account.pw_gid)
        home = os.path.join(root, "home")
        for folder in (home, os.path.join(home, ".runtime")):
            os.mkdir(folder, 0o700)
            os.chown(folder, account.pw_uid, account.pw_gid)
        server.pages["/p"] = html("Unsandboxed")
        client = Client(
            "/usr/bin/unshare",
            ["--user", "--keep-caps", "--", "sh", "-c", NO_NAMESPACES, "sh",
             binary,
             f"--url={server.url('/p')}", *switches],
            xserver.name, home, root, str(tmp_path / "client.log"),
            devtools=True, env={"REELHAVEN_UID": str(account.pw_uid),
                                "REELHAVEN_GID": str(account.pw_gid)})
        try:
            own = os.readlink("/proc/self/ns/user")
            wait_for(lambda: os.readlink(f"/proc/{client.pid}/ns/user") != own,
                     10, "the shell's user namespace")
            for kind in ("uid_map", "gid_map"):
                with open(f"/proc/{client.pid}/{kind}", "w") as f:
                    f.write("0 0 65536\n")
            [wid] = browser_windows(x11, client, "Unsandboxed", timeout=40)
            assert status(client.pid)["Uid"].split()[0] == str(account.pw_uid)
            assert_unsandboxed_and_said_once(client,
                                             SANDBOX_OFF_WITHOUT_NAMESPACES)
            x11.request_close(wid)
            expect_clean_exit(client)
        finally:
            client.kill()
    finally:
        shutil.rmtree(root, ignore_errors=True)
