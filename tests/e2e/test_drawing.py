"""How pages reach the screen on a display whose OpenGL runs on the
processor (Xvfb's is Mesa's llvmpipe): composited in software, as Chromium
does on such a machine, and still drawn; a backend the user chose is kept.

Which path Qt WebEngine took is read from its own start-up report, which
anyone can turn on with QT_LOGGING_RULES."""

import pytest

from harness.checks import expect_clean_exit, html
from harness.waiting import wait_for

NATIVE = pytest.param((), id="native")
VIEWS = pytest.param(("--use-views",), id="views")
# Qt 6.4 reports at info level ("GL Type: ..."), 6.8 and later at debug
# level ("Chromium GL Backend: ...", where OpenGL goes through ANGLE).
REPORT = {"QT_LOGGING_RULES":
          "qt.webenginecontext.info=true;qt.webenginecontext.debug=true"}
GREEN = (0, 200, 0)


@pytest.mark.parametrize("mode", [NATIVE, VIEWS])
@pytest.mark.parametrize("chosen,gl_type", [
    pytest.param({}, ("GL Type: disabled", "Chromium GL Backend: disabled"),
                 id="software-by-default"),
    pytest.param({"QSG_RHI_BACKEND": "opengl"},
                 ("GL Type: desktop", "Chromium GL Backend: angle"),
                 id="user-chose-opengl"),
])
def test_pages_drawn_on_the_path_for_the_display(mode, chosen, gl_type,
                                                 launch, x11, server):
    server.pages["/green.html"] = html(
        "Green", "<style>html,body{margin:0;height:100%;"
                 "background:rgb(0,200,0)}</style>")
    client = launch(*mode, f"--url={server.url('/green.html')}",
                    env={**REPORT, **chosen})
    wid = x11.wait_window_named(client.pid, "Green")
    x, y, width, height = x11.geometry(wid)
    wait_for(lambda: x11.pixel(x + width // 2, y + height // 2) == GREEN, 20,
             "the page's colour in the middle of the window")
    log = client.log_text()
    assert any(line in log for line in gl_type), log

    x11.request_close(wid)
    expect_clean_exit(client)
