// The display at start-up (one X connection of its own, opened and closed
// before Qt's) and the end of the process when that display goes away.

#include "engine/qt/process/x11_display_check.h"

#include "engine/qt/core/ui_thread.h"
#include "engine/qt/process/context_qt.h"

#include <QString>
#include <QtGlobal>

// After Qt: Xlib defines macros (None, Bool, ...) that Qt's headers use.
#include <X11/Xlib.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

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

// Longest the process may spend storing the profile once the display has
// gone (measured: about 0.3 s).
constexpr auto kStoreBound = std::chrono::seconds(5);

std::atomic<bool> g_display_lost{false};

// Ends the process with 1 once kStoreBound has passed, whatever the store
// is doing by then. The first caller arms it; later ones do nothing.
void ArmStoreWatchdog() {
  static std::once_flag armed;
  std::call_once(armed, [] {
    std::thread([] {
      std::this_thread::sleep_for(kStoreBound);
      std::fprintf(stderr, "reelhaven: could not store the profile in time\n");
      _exit(1);
    }).detach();
  });
}

// When the display goes away, Qt notices on the main thread, says so and
// calls exit(1). Xlib notices too (on another thread, or while exit()
// tears down its connection) and its own handler calls exit() a second
// time: measured, SIGSEGV and a core file in 2 runs of 3. So neither exit()
// ever runs. Xlib noticing on another thread (Chromium's) parks that
// thread, and the main thread ends the process once Qt has noticed too:
// the store below needs nothing of it. On the main thread, inside an Xlib
// call, nothing more can be done safely: the process ends at once.
int OnX11ConnectionLost(Display* display) {
  if (!g_display_lost.exchange(true)) {
    std::fprintf(stderr, "reelhaven: lost the connection to display \"%s\"\n",
                 display ? DisplayString(display) : "");
  }
  if (!CurrentlyOnUiThread()) {
    ArmStoreWatchdog();
    for (;;)
      pause();
  }
  _exit(1);
}

// Qt's own X connection (xcb) usually notices first: it warns "The X11
// connection broke ..." and then calls exit(1) from the main thread while
// Chromium's threads still run; the teardown that follows crashed
// (SIGSEGV) as well. The warning is the last thing Qt does before that
// exit, so the process ends here instead, with the same code, after the
// orderly shutdown that stores what pages have written (cookies, site
// storage): it needs no display. This never returns into Qt, whose
// connection object the shutdown deletes.
QtMessageHandler g_previous_message_handler = nullptr;
// The context to shut down; set once it exists (ShutDownOnDisplayLoss).
ContextQt* g_context_to_store = nullptr;

void OnQtMessage(QtMsgType type,
                 const QMessageLogContext& log_context,
                 const QString& message) {
  if (type == QtWarningMsg &&
      message.startsWith(QStringLiteral("The X11 connection broke"))) {
    if (!g_display_lost.exchange(true))
      std::fprintf(stderr, "reelhaven: lost the connection to the display\n");
    ArmStoreWatchdog();
    ContextQt* context = g_context_to_store;
    if (context && CurrentlyOnUiThread() && !context->shutting_down())
      context->Shutdown();
    _exit(1);
  }
  if (g_previous_message_handler)
    g_previous_message_handler(type, log_context, message);
}

}  // namespace

void ShutDownOnDisplayLoss(ContextQt* context) {
  g_context_to_store = context;
}

void HandleX11ConnectionLoss() {
  XSetIOErrorHandler(&OnX11ConnectionLost);
  g_previous_message_handler = qInstallMessageHandler(&OnQtMessage);
}

}  // namespace cef_engine
