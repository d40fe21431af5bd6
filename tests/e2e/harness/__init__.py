"""Helpers that drive the real reelhaven executable from outside: the one
harness of the end-to-end tests, the benchmarks (bench/) and
scripts/run_headless.py. Scripts outside tests/e2e find it through
PYTHONPATH, which their shell wrappers set to tests/e2e.

Modules: `waiting` (polling with a deadline), `xserver` (a private Xvfb,
optionally with openbox), `x11` (windows, captions, closing them the way a
window manager does, keys through xdotool), `window_watch` (captions
followed through X events, for timing), `fixture_server` (pages served from
127.0.0.1), `client` (a program under test, in a session of its own),
`process_tree` (a run's processes and what they cost, from /proc),
`devtools` (page state through Chromium's DevTools endpoint) and `sound`
(a private PulseAudio with a null sink).
"""
