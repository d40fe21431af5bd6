// Process-wide state of the browser process: the QApplication, the
// profile, the application object, the live browsers and windows, and the
// widgets the engine built without a parent. One instance, from
// CefInitialize until CefShutdown, and the one shutdown order.

#ifndef ENGINE_QT_PROCESS_CONTEXT_QT_H_
#define ENGINE_QT_PROCESS_CONTEXT_QT_H_

#include <QList>
#include <QPointer>
#include <QWidget>

#include "engine/qt/core/live_registry.h"
#include "include/cef_app.h"

class QApplication;

namespace cef_engine {

class ProfileQt;

// Everything here lives on the UI thread.
class ContextQt {
 public:
  // Takes ownership of `app` and `profile`, and holds `application` (CEF
  // keeps the application object alive until CefShutdown).
  ContextQt(QApplication* app,
            ProfileQt* profile,
            CefRefPtr<CefApp> application);
  ~ContextQt();
  ContextQt(const ContextQt&) = delete;
  ContextQt& operator=(const ContextQt&) = delete;

  // Null outside CefInitialize..CefShutdown. For the top of the engine
  // (app_qt.cc, browser_factory.cc) alone: below it, the context and the
  // profile are handed to whoever needs them (a browser, a window).
  static ContextQt* Get();

  ProfileQt* profile() const { return profile_; }

  // Browsers from creation until destroyed; windows from creation until
  // closed. The engine's references keep them alive for their callers.
  LiveRegistry& browsers() { return browsers_; }
  LiveRegistry& windows() { return windows_; }

  // Widgets the engine built with no parent (windows, and browser views not
  // yet placed in a window). Whatever is still alive at shutdown is deleted
  // before the profile, as Qt requires.
  void TrackWidget(QWidget* widget) { widgets_.append(widget); }

  // Releases everything, in this order, the one Qt WebEngine shuts down
  // cleanly in:
  //  1. the tracked widgets (they own the pages), then their deferred
  //     deletions;
  //  2. the live windows, then the live browsers: the engine's references
  //     go without callbacks, releasing delegates and clients while Qt
  //     still exists;
  //  3. the profile (no page outlives it);
  //  4. the application object;
  //  5. the QApplication, and Chromium's threads with it;
  //  6. the profile's work for after the engine (ProfileQt::AtEnd).
  // Runs once; a call while it runs or after it does nothing.
  void Shutdown();

  // Whether Shutdown has begun.
  bool shutting_down() const { return shutting_down_; }

 private:
  QApplication* app_;              // Owned; deleted last by Shutdown.
  ProfileQt* profile_;             // Owned; deleted by Shutdown.
  CefRefPtr<CefApp> application_;  // Held until Shutdown, never called.
  LiveRegistry browsers_;
  LiveRegistry windows_;
  QList<QPointer<QWidget>> widgets_;
  bool shutting_down_ = false;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_CONTEXT_QT_H_
