"""The pages every benchmark shows, served on 127.0.0.1 by the harness's
fixture server, and the constants that go with them."""

import urllib.parse

from harness.fixture_server import FixtureServer

WINDOW_SIZE = (800, 600)
PAGE_TITLE = "Reelhaven bench page"
OPENER_TITLE = "Reelhaven bench opener"
POPUP_TITLE = "Reelhaven bench popup"
# The page's background; seen on screen once the page has really painted.
PAGE_RGB = (0x20, 0x60, 0xA0)
SETTLE_S = 1.0
START_TIMEOUT_S = 40.0
EXIT_TIMEOUT_S = 20.0


# The pages ---------------------------------------------------------------

PAGE_HTML = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{PAGE_TITLE}</title>
<style>
  html, body {{ margin: 0; height: 100%; background: rgb{PAGE_RGB};
               color: #f4f4f4; font: 16px/1.5 sans-serif; }}
  main {{ padding: 24px 32px; }}
  h1 {{ font-size: 28px; margin: 0 0 12px; }}
  li {{ margin: 4px 0; }}
</style></head>
<body><main>
  <h1>Tonight on Reelhaven</h1>
  <p>A small page of the kind the service shows: a heading, some text and a
  list, styled, with no script and nothing loaded from elsewhere.</p>
  <ul>
    <li>The Long Harbour &mdash; 21:00</li>
    <li>Salt and Signal &mdash; 22:40</li>
    <li>Northern Lines &mdash; 00:15</li>
  </ul>
</main></body></html>
"""

OPENER_HTML = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{OPENER_TITLE}</title>
<style>html, body {{ margin: 0; height: 100%; background: rgb{PAGE_RGB}; }}</style>
<script>
  window.addEventListener('load', function() {{
    var n = +new URLSearchParams(location.search).get('n') || 0;
    for (var i = 0; i < n; ++i)
      window.open('/popup.html?i=' + i, 'popup' + i);
  }});
</script></head><body></body></html>
"""

POPUP_HTML = f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>{POPUP_TITLE}</title>
<style>html, body {{ margin: 0; height: 100%; background: #a06020; }}</style>
</head><body><p>A popup.</p></body></html>
"""

PAGES = {
    "/page.html": PAGE_HTML,
    "/opener.html": OPENER_HTML,
    "/popup.html": POPUP_HTML,
}


def serve(extra=None):
    """A fixture server with the bench pages, plus `extra` ({path: (status,
    headers, body)})."""
    server = FixtureServer()
    for path, body in PAGES.items():
        server.pages[path] = (200, {}, body)
    server.pages.update(LONG_PAGES)
    server.pages.update(extra or {})
    return server


# The long evening -----------------------------------------------------------

# A clip page: the video fills the window; a click anywhere plays it with
# sound. The caption tells where it is: "clip ready" once it can play
# through, "clip playing", then "clip ended <dropped> <total> <duration>"
# with getVideoPlaybackQuality()'s figures, or "clip error <what>".
CLIP_HTML = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>clip loading</title>
<style>html, body { margin: 0; height: 100%; background: #000; }
  video { display: block; width: 100%; height: 100%; }</style>
</head><body>
<video id="v" preload="auto" playsinline></video>
<script>
  var v = document.getElementById('v');
  var said = false;
  v.addEventListener('canplaythrough', function() {
    if (!said) { said = true; document.title = 'clip ready'; }
  });
  v.addEventListener('playing', function() {
    document.title = 'clip playing';
  });
  v.addEventListener('ended', function() {
    var q = v.getVideoPlaybackQuality();
    document.title = 'clip ended ' + q.droppedVideoFrames + ' ' +
        q.totalVideoFrames + ' ' + v.duration.toFixed(2);
  });
  v.addEventListener('error', function() {
    document.title = 'clip error ' + (v.error ? v.error.code : '?');
  });
  document.addEventListener('click', function() {
    if (!v.paused) return;
    v.muted = false;
    v.volume = 1;
    v.play().catch(function(e) { document.title = 'clip error ' + e.name; });
  });
  v.src = new URLSearchParams(location.search).get('clip');
</script></body></html>
"""

# A page drawing every frame (requestAnimationFrame), reporting the frames
# drawn so far in its caption once a second: "raf <count>".
RAF_HTML = """<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>raf 0</title>
<style>html, body { margin: 0; height: 100%; background: #204060; }
  #box { width: 40px; height: 40px; background: #e0a020;
         position: absolute; top: 100px; }</style>
</head><body><div id="box"></div>
<script>
  var frames = 0, box = document.getElementById('box');
  function draw(t) {
    frames++;
    box.style.left = (100 + 50 * Math.sin(t / 300)) + 'px';
    requestAnimationFrame(draw);
  }
  requestAnimationFrame(draw);
  setInterval(function() { document.title = 'raf ' + frames; }, 1000);
</script></body></html>
"""


def grow_html(n):
    """The main window of the long run: captioned "grow <n>" after its n-th
    same-origin navigation (n from the query, 0 at the start)."""
    return f"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>grow {n}</title>
<style>html, body {{ margin: 0; height: 100%; background: rgb{PAGE_RGB}; }}
</style></head><body><p>The main window, visit {n}.</p></body></html>
"""


def grow_page(request):
    n = urllib.parse.parse_qs(urllib.parse.urlsplit(request.path).query)
    return (200, {}, grow_html(int(n.get("n", ["0"])[0])))


LONG_PAGES = {"/clip.html": (200, {}, CLIP_HTML),
              "/raf.html": (200, {}, RAF_HTML),
              "/grow.html": grow_page}
