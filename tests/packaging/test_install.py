"""`cmake --install` of a built tree into a scratch prefix: the executable,
the desktop entry and the hicolor icons where desktops look for them.

The build tree is $REELHAVEN_BUILD_DIR (CTest sets it), else build/."""

import configparser
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

import pytest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import icon_formats  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__))))
BUILD_DIR = os.environ.get("REELHAVEN_BUILD_DIR", os.path.join(ROOT, "build"))
DESKTOP_ENTRY = "share/applications/reelhaven.desktop"
ICON_SIZES = [16, 32, 48, 64, 128, 256]


@pytest.fixture(scope="module")
def prefix(tmp_path_factory):
    if not os.path.exists(os.path.join(BUILD_DIR, "cmake_install.cmake")):
        pytest.fail("no configured build in %s: build first (scripts/build.sh)"
                    % BUILD_DIR)
    prefix = tmp_path_factory.mktemp("prefix")
    subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", str(prefix)],
                   check=True, stdout=subprocess.DEVNULL)
    return prefix


@pytest.fixture(scope="module")
def entry(prefix):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # Keys are case-sensitive.
    parser.read(prefix / DESKTOP_ENTRY, encoding="utf-8")
    return parser


@pytest.mark.parametrize("name", ["reelhaven", "reelhaven-launcher"])
def test_executable_is_installed(prefix, name):
    path = prefix / "bin" / name
    assert path.is_file() and os.access(path, os.X_OK)


@pytest.mark.parametrize("size", ICON_SIZES)
def test_png_icon_in_hicolor_theme(prefix, size):
    path = (prefix / "share/icons/hicolor" / ("%dx%d" % (size, size)) /
            "apps" / "reelhaven.png")
    png = icon_formats.read_png(path.read_bytes())
    assert (png.width, png.height) == (size, size)
    assert (png.bit_depth, png.color_type) == (8, 6)


def test_scalable_icon_in_hicolor_theme(prefix):
    path = prefix / "share/icons/hicolor/scalable/apps/reelhaven.svg"
    root = ElementTree.parse(path).getroot()
    assert root.tag == "{http://www.w3.org/2000/svg}svg"
    assert (root.get("width"), root.get("height")) == ("256", "256")


@pytest.mark.skipif(not shutil.which("desktop-file-validate"),
                    reason="needs desktop-file-validate (desktop-file-utils)")
def test_desktop_entry_validates(prefix):
    result = subprocess.run(["desktop-file-validate",
                             str(prefix / DESKTOP_ENTRY)],
                            capture_output=True, text=True)
    # Errors fail it; warnings and hints are printed: accept neither.
    assert result.returncode == 0 and result.stdout + result.stderr == "", \
        result.stdout + result.stderr


@pytest.mark.parametrize("key,value", [
    ("Type", "Application"),
    ("Name", "Reelhaven"),
    # The launcher keeps the user's data in $XDG_DATA_HOME/reelhaven.
    ("Exec", "reelhaven-launcher"),
    ("TryExec", "reelhaven-launcher"),
    ("Icon", "reelhaven"),
    ("Terminal", "false"),
    # Qt's X11 windows carry WM_CLASS "reelhaven", "reelhaven" (the
    # executable's name); scripts/check-package.sh checks it on a real
    # window.
    ("StartupWMClass", "reelhaven"),
])
def test_desktop_entry_key(entry, key, value):
    assert entry["Desktop Entry"].get(key) == value


def test_desktop_entry_takes_no_arguments_from_outside(entry):
    # No URL scheme or file type is registered, and Exec has no field code
    # (%u, %U, %f, %F, ...): only the user's own command line can pass the
    # client a switch.
    group = entry["Desktop Entry"]
    assert "MimeType" not in group
    assert "%" not in group["Exec"]
    assert "DBusActivatable" not in group
    # No desktop actions either: they would be further command lines.
    assert entry.sections() == ["Desktop Entry"]
    assert "Actions" not in group


def test_desktop_entry_names_an_installed_icon(prefix, entry):
    icon = entry["Desktop Entry"]["Icon"]
    apps = [prefix / "share/icons/hicolor" / ("%dx%d" % (s, s)) / "apps"
            for s in ICON_SIZES]
    assert all((d / (icon + ".png")).is_file() for d in apps)


# The launcher's choice of data folder, seen through a stand-in client that
# prints the arguments it was given.
@pytest.mark.parametrize("env,expected", [
    ({"HOME": "/home/u"}, ["--cache-path=/home/u/.local/share/reelhaven"]),
    ({"HOME": "/home/u", "XDG_DATA_HOME": "/data"},
     ["--cache-path=/data/reelhaven"]),
    # The XDG rules: a relative XDG_DATA_HOME is ignored.
    ({"HOME": "/home/u", "XDG_DATA_HOME": "data"},
     ["--cache-path=/home/u/.local/share/reelhaven"]),
    ({"HOME": "/home/with space"},
     ["--cache-path=/home/with space/.local/share/reelhaven"]),
    # Nowhere to keep anything: the in-memory profile.
    ({}, []),
], ids=["home", "xdg-data-home", "relative-xdg-data-home", "space",
        "no-home"])
def test_launcher_keeps_data_in_the_users_data_folder(prefix, tmp_path, env,
                                                       expected):
    shutil.copy(prefix / "bin" / "reelhaven-launcher", tmp_path)
    client = tmp_path / "reelhaven"
    client.write_text('#!/bin/sh\nprintf "%s\\n" "$@"\n')
    client.chmod(0o755)
    result = subprocess.run([str(tmp_path / "reelhaven-launcher"),
                             "--url=http://127.0.0.1:9/"],
                            env={"PATH": "/usr/bin:/bin", **env},
                            capture_output=True, text=True, check=True)
    assert result.stdout.splitlines() == expected + ["--url=http://127.0.0.1:9/"]
