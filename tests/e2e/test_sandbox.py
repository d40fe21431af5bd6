"""Chromium's sandbox: on for an ordinary user, with every renderer of the
client under a seccomp filter in user and PID namespaces of its own; off,
with one line saying so, where it cannot run (as root)."""

import os

import pytest

from harness.checks import browser_windows, expect_clean_exit, html
from harness.waiting import wait_for

SANDBOX_OFF_AS_ROOT = ("reelhaven: running as root: pages run without "
                       "Chromium's sandbox")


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


def start_with_popup(launch, x11, server, *switches):
    """Starts the client on an opener page, which then opens a popup on
    another site (so with a renderer of its own) after a user gesture.
    Returns the client and the two window ids."""
    server.pages["/opener"] = html("Opener")
    server.pages["/popup"] = html("Popup")
    client = launch(f"--url={server.url('/opener')}", *switches,
                    f"--host-resolver-rules=MAP {POPUP_HOST} 127.0.0.1",
                    devtools=True)
    browser_windows(x11, client, "Opener", timeout=40)
    page = client.devtools.wait_page_url(server.url("/opener"))
    popup_url = f"http://{POPUP_HOST}:{server.port}/popup"
    client.devtools.evaluate(
        page, f"window.open({popup_url!r}, '_blank', 'width=320,height=240')"
        " && true", user_gesture=True)
    return (client, *browser_windows(x11, client, "Opener", "Popup"))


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

    for pid in renderers(client):
        assert status(pid)["Seccomp"] == "0", pid
    lines = [line for line in client.log_text().splitlines()
             if "sandbox" in line]
    assert lines == [SANDBOX_OFF_AS_ROOT]

    x11.request_close(popup_wid)
    x11.request_close(opener_wid)
    expect_clean_exit(client)
