"""Helpers that drive the real reelhaven executable from outside.

Each module stands alone: `waiting` (polling with a deadline), `xserver`
(a private Xvfb, optionally with openbox), `x11` (windows, captions, closing
them the way a window manager does, keys through xdotool), `fixture_server`
(pages served from 127.0.0.1), `client` (the process under test) and
`devtools` (page state through Chromium's DevTools endpoint).
"""
