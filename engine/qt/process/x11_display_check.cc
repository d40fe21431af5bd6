// The display at start-up (one X connection of its own, opened and closed
// before Qt's) and the end of the process when that display goes away.

#include "engine/qt/process/x11_display_check.h"

#include <QString>
#include <QtGlobal>

// After Qt: Xlib defines macros (None, Bool, ...) that Qt's headers use.
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace cef_engine {

bool CanOpenX11Display(std::string* problem) {
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    *problem = "cannot open a display: DISPLAY is not set";
    return false;
  }
  Display* display = XOpenDisplay(name);
  if (!display) {
    *problem = std::string("cannot open display \"") + name + "\"";
    return false;
  }
  XCloseDisplay(display);
  return true;
}

namespace {

// When the display goes away, Qt notices on the main thread, says so and
// calls exit(1). Xlib notices too (on another thread, or while exit()
// tears down its connection) and its own handler calls exit() a second
// time: measured, SIGSEGV and a core file in 2 runs of 3. This handler ends
// the process at once instead; nothing is left to save or close.
int OnX11ConnectionLost(Display* display) {
  std::fprintf(stderr, "reelhaven: lost the connection to display \"%s\"\n",
               display ? DisplayString(display) : "");
  _exit(1);
}

// Qt's own X connection (xcb) usually notices first: it warns "The X11
// connection broke ..." and then calls exit(1) from the main thread while
// Chromium's threads still run; the teardown that follows crashed
// (SIGSEGV) as well. The warning is the last thing Qt does before that
// exit, so the process ends here instead, with the same code.
QtMessageHandler g_previous_message_handler = nullptr;

void OnQtMessage(QtMsgType type, const QMessageLogContext& context,
                 const QString& message) {
  if (type == QtWarningMsg &&
      message.startsWith(QStringLiteral("The X11 connection broke"))) {
    std::fprintf(stderr, "reelhaven: lost the connection to the display\n");
    _exit(1);
  }
  if (g_previous_message_handler)
    g_previous_message_handler(type, context, message);
}

}  // namespace

void HandleX11ConnectionLoss() {
  XSetIOErrorHandler(&OnX11ConnectionLost);
  g_previous_message_handler = qInstallMessageHandler(&OnQtMessage);
}

}  // namespace cef_engine
