"""`--version` and `--help`: printed without a display, exit code 0; the
version is that of the engine actually running, and the help lists every
switch the README does."""

import os
import re
import subprocess

import pytest

from conftest import REPO
from harness.checks import browser_windows, expect_clean_exit, html


def run_without_display(binary, home, cwd, *args):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "QTWEBENGINE_", "WAYLAND"))}
    env.pop("DISPLAY", None)
    env["HOME"] = str(home)
    return subprocess.run([binary, *args], env=env, cwd=cwd,
                          capture_output=True, timeout=30,
                          stdin=subprocess.DEVNULL)


def readme_switches():
    """The switches of the README's switch tables (first column)."""
    with open(os.path.join(REPO, "README.md"), encoding="utf-8") as f:
        return re.findall(r"^\| `(--[a-z-]+)", f.read(), re.M)


VERSION = re.compile(r"Reelhaven (\d+\.\d+\.\d+)\n"
                     r"Qt WebEngine (\d+\.\d+\.\d+) "
                     r"\(Chromium (\d+\.\d+\.\d+\.\d+)\)\n")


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


def test_version_is_the_running_engines(binary, launch, x11, server, home,
                                        tmp_path):
    out = run_without_display(binary, home, tmp_path, "--version")
    _, qt, chromium = VERSION.fullmatch(out.stdout.decode()).groups()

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
