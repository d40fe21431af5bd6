// The X server's own screensaver and display power saving, held off while
// the engine keeps the screen awake for a page.

#ifndef ENGINE_QT_PROCESS_X11_SCREEN_SAVER_H_
#define ENGINE_QT_PROCESS_X11_SCREEN_SAVER_H_

namespace cef_engine {

// One hold more: the first suspends the X server's screensaver, and with
// it DPMS power saving, through the MIT-SCREEN-SAVER extension's Suspend
// on Qt's connection, as Chromium does while it holds a display wake
// lock. Quietly nothing where the server lacks the extension or there is
// no X display. UI thread only.
void HoldX11ScreenSaverOff();

// One hold less: the last one lets the screensaver run again. The X server
// also drops the suspension when the connection closes, so a process that
// ends in any way, by a crash or a kill included, never leaves it behind.
void ReleaseX11ScreenSaver();

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_X11_SCREEN_SAVER_H_
