"""The client in the viewer's language: its own boxes, and Qt's stock
buttons and dialogs in them, speak the language the environment names
(LANGUAGE, then LC_ALL, LC_MESSAGES and LANG) or --lang, read from outside
through the X display (captions) and the desktop's accessibility bus
(buttons)."""

import os
import subprocess

import pytest

from harness.accessibility import AccessibilityBus
from harness.checks import (browser_windows, click_when_drawn,
                            expect_clean_exit, html)
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views",
                     marks=pytest.mark.openbox)

# The locales the cases read the client in.
LOCALES = ["de_DE", "es_ES", "fr_FR", "pt_BR"]

# Every variable that names a language, cleared: each case sets its own.
NO_LANGUAGE = {"LANGUAGE": "", "LC_ALL": "", "LC_MESSAGES": "",
               "LANG": "C.UTF-8"}


@pytest.fixture(scope="module", autouse=True)
def locales():
    """Makes the locales, where missing, as a user's system has them: the
    C library's (Qt reads its language from the environment, but the
    process runs in the C locale, and warns, where the named one is not
    installed)."""
    installed = subprocess.run(["locale", "-a"], capture_output=True,
                               text=True, check=True).stdout.split()
    for name in LOCALES:
        if f"{name}.utf8" in installed:
            continue
        if os.geteuid() != 0:
            pytest.skip(f"the locale {name}.UTF-8 is missing and only root "
                        "can make it")
        subprocess.run(["localedef", "-i", name, "-f", "UTF-8",
                        f"{name}.UTF-8"], check=True)


@pytest.fixture
def a11y_bus(tmp_path):
    bus = AccessibilityBus(str(tmp_path))
    bus.set_screen_reader(True)
    yield bus
    bus.stop()


def confirm_box(launch, x11, server, switches=(), env=None):
    """Starts the client on a page that asks confirm(); returns the client,
    its window and the page's origin once the box is up."""
    server.pages["/ask.html"] = html(
        "Asking", script="onload = () => setTimeout(() => confirm('?'), 100)")
    client = launch(f"--url={server.url('/ask.html')}", *switches,
                    env=dict(NO_LANGUAGE, **(env or {})))
    [wid] = browser_windows(x11, client, "Asking")
    return client, wid


@pytest.mark.parametrize("env,switches,says", [
    pytest.param({"LANG": "de_DE.UTF-8"}, (), "meldet", id="LANG"),
    pytest.param({"LANG": "de_DE.UTF-8", "LC_MESSAGES": "fr_FR.UTF-8"}, (),
                 "indique", id="LC_MESSAGES-over-LANG"),
    pytest.param({"LANG": "de_DE.UTF-8", "LC_ALL": "es_ES.UTF-8"}, (),
                 "dice", id="LC_ALL-over-LANG"),
    pytest.param({"LANG": "de_DE.UTF-8", "LANGUAGE": "pt_BR:de"}, (),
                 "diz", id="LANGUAGE-first"),
    pytest.param({"LANG": "de_DE.UTF-8"}, ("--lang=fr",), "indique",
                 id="lang-switch-over-environment"),
    pytest.param({"LANG": "de_DE.UTF-8"}, ("--lang=pt-BR",), "diz",
                 id="lang-switch-with-region"),
    pytest.param({}, (), "says", id="C-locale-English"),
    pytest.param({"LANG": "de_DE.UTF-8"}, ("--lang=ja",), "says",
                 id="language-without-catalogue-English"),
])
def test_language_follows_environment_and_switch(env, switches, says, launch,
                                                 x11, server):
    client, wid = confirm_box(launch, x11, server, switches, env)
    box = x11.wait_window_named(client.pid, f"{server.origin} {says}")
    x11.key(box, "Escape")
    x11.wait_gone(box)
    x11.request_close(wid)
    expect_clean_exit(client)


def push_buttons(bus, client):
    return {n["name"] for n in bus.tree(client.pid)
            if n["role"] in ("push button", "button")}


FILL = "display:block;width:100%;height:300px"


@pytest.mark.parametrize("switches", [NATIVE, VIEWS])
def test_boxes_speak_german(switches, launch, x11, server, a11y_bus):
    server.pages["/start.html"] = html(
        "Start", f"<a id=mail style='{FILL}' "
        "href='mailto:someone@example.org'>mail</a><a id=dl href='/file'>get</a>")
    server.pages["/file"] = (200, {
        "Content-Type": "application/octet-stream",
        "Content-Disposition": 'attachment; filename="liste.csv"'}, b"1\n")
    server.pages["/locked.html"] = (
        401, {"WWW-Authenticate": 'Basic realm="Locked"'}, "locked")
    start = server.url("/start.html")
    client = launch(f"--url={start}", *switches, devtools=True,
                    env=dict(NO_LANGUAGE, LANG="de_DE.UTF-8",
                             **a11y_bus.env))
    [wid] = browser_windows(x11, client, "Start")
    page = client.devtools.wait_page_url(start)

    # A box of the page's: the client's caption, Qt's stock buttons.
    client.devtools.evaluate(page, "setTimeout(() => confirm('?'), 0); 1")
    box = x11.wait_window_named(client.pid, f"{server.origin} meldet")
    wait_for(lambda: {"OK", "Abbrechen"} <= push_buttons(a11y_bus, client)
             or None, 20, "the box's buttons in German on the bus")
    x11.key(box, "Escape")
    x11.wait_gone(box)

    # The question before a link leaves for the desktop's mail program.
    def link_box():
        found = x11.find(client.pid, f"{server.origin} möchte einen "
                                     "mailto:-Link öffnen")
        return found[0] if found else None
    box = click_when_drawn(client, x11, wid, start, 200, 100, link_box,
                           "the open-link box in German")
    wait_for(lambda: "Öffnen" in push_buttons(a11y_bus, client) or None, 20,
             "its Open button in German on the bus")
    x11.key(box, "Escape")
    x11.wait_gone(box)

    # Save As: Qt's file dialog, captioned with the site that asked.
    client.devtools.evaluate(page, "document.getElementById('dl').click()")
    dialog = x11.wait_window_named(client.pid,
                                   f"Speichern unter \u2014 {server.origin}")
    x11.key(dialog, "Escape")
    x11.wait_gone(dialog)

    # HTTP sign-in: the client's own dialog.
    client.devtools.evaluate(page, "location = '/locked.html'")
    sign_in = x11.wait_window_named(client.pid, "Anmelden")
    x11.key(sign_in, "Escape")
    x11.wait_gone(sign_in)

    x11.request_close(wid)
    expect_clean_exit(client)


@pytest.mark.parametrize("env,switches", [
    pytest.param({"LANG": "de_DE.UTF-8"}, (), id="LANG"),
    pytest.param({"LANG": "fr_FR.UTF-8"}, ("--lang=de",), id="lang-switch"),
])
def test_help_speaks_german(env, switches, binary, tmp_path):
    # Printed before the engine starts, with no display.
    environment = {k: v for k, v in os.environ.items()
                   if not k.startswith(("QT_", "QTWEBENGINE_", "WAYLAND"))}
    environment.pop("DISPLAY", None)
    environment.update(NO_LANGUAGE, HOME=str(tmp_path), **env)
    result = subprocess.run([binary, "--help", *switches], env=environment,
                            cwd=tmp_path, capture_output=True, timeout=30)
    assert result.returncode == 0, result
    out = result.stdout.decode()
    assert out.startswith("Aufruf: reelhaven [Schalter]\n"), out
    # The switches as they are, their words in German.
    assert "\n  --help                 diese Liste ausgeben\n" in out, out
    assert "\n  --url=<address>        diese Adresse statt der Startseite " \
           "öffnen\n" in out, out
