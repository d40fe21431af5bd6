// The desktop's idle inhibit, taken while the engine keeps the screen awake
// for a page and Chromium does not take it itself: through GNOME's session
// manager where it runs, else freedesktop's ScreenSaver service, as
// Chromium asks them.

#ifndef ENGINE_QT_PROCESS_DESKTOP_INHIBIT_H_
#define ENGINE_QT_PROCESS_DESKTOP_INHIBIT_H_

namespace cef_engine {

// Whether Chromium in this Qt WebEngine takes the desktop's inhibit itself
// while a video plays. Chromium 102 (Qt 6.4) does; Chromium 134 as Qt 6.10
// builds it never speaks to the session bus for it. Per release:
// desktop_inhibit_qt64.cc, desktop_inhibit_qt68.cc.
bool ChromiumInhibitsWhileVideoPlays();

// One hold more: the first asks the session bus's service for an inhibit,
// without waiting for the answer. Quietly nothing where neither service
// runs. UI thread only.
void HoldDesktopIdleInhibit();

// One hold less: the last gives the inhibit back, at once if it was
// granted, else as soon as the grant arrives. The services also drop an
// inhibit when its holder's bus connection closes, so a process that ends
// in any way leaves none behind.
void ReleaseDesktopIdleInhibit();

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_DESKTOP_INHIBIT_H_
