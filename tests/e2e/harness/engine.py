"""Which Qt WebEngine the executable under test runs on, read from its own
`--version` line, for the few expectations that differ between releases."""

import functools
import os
import re
import subprocess

_VERSION = re.compile(rb"Qt WebEngine (\d+)\.(\d+)\.\d+ \(Chromium (\d+)\.")


@functools.lru_cache(maxsize=None)
def qt_webengine():
    """(major, minor) of the running engine, or None if it cannot tell."""
    binary = os.environ.get("REELHAVEN_BINARY")
    if not binary:
        return None
    out = subprocess.run([binary, "--version"], capture_output=True,
                         timeout=30).stdout
    match = _VERSION.search(out)
    return (int(match.group(1)), int(match.group(2))) if match else None

