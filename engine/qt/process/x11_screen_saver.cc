// The X server's screensaver suspended while held (x11_screen_saver.h).

#include "engine/qt/process/x11_screen_saver.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include "engine/qt/core/ui_thread.h"

namespace cef_engine {

namespace {

// Turns nested holds into single requests: only the step from 0 to 1 and the step back to 0 reach
// Suspend, so two holds and two releases send one suspend and one resume.
int holds = 0;  // Holds now; UI thread only.

Display* QtDisplay() {
  auto* x11 =
      qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
              : nullptr;
  return x11 ? x11->display() : nullptr;
}

void Suspend(bool suspend) {
  Display* display = QtDisplay();
  int event_base = 0;
  int error_base = 0;
  if (!display ||
      !XScreenSaverQueryExtension(display, &event_base, &error_base))
    return;
  // Suspend came with version 1.1 of the extension.
  int major = 0;
  int minor = 0;
  // Versions 1.1 and 2.0 pass; 1.0 stops here.
  if (!XScreenSaverQueryVersion(display, &major, &minor) ||
      (major == 1 && minor < 1) || major < 1)
    return;
  XScreenSaverSuspend(display, suspend ? True : False);
  // Xlib buffers requests, so without the flush this one could wait for later traffic on the
  // connection.
  XFlush(display);
}

}  // namespace

void HoldX11ScreenSaverOff() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (holds++ == 0)
    Suspend(true);
}

void ReleaseX11ScreenSaver() {
  CEF_ENGINE_REQUIRE_UI_THREAD();
  // A release without a hold leaves the count at 0; below that, the next hold would not suspend.
  if (holds > 0 && --holds == 0)
    Suspend(false);
}

}  // namespace cef_engine
