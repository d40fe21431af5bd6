// Process-wide state of the browser process on Qt WebEngine.

#ifndef ENGINE_QT_CONTEXT_QT_H_
#define ENGINE_QT_CONTEXT_QT_H_

#include <QList>
#include <QPointer>
#include <QWidget>

#include "include/cef_app.h"

class QApplication;
class QWebEngineProfile;

namespace cef_engine {

// Exists from CefInitialize until CefShutdown. Everything here lives on the
// main (UI) thread.
class ContextQt {
 public:
  ContextQt(QApplication* app, QWebEngineProfile* profile,
            CefRefPtr<CefApp> application);
  ~ContextQt();
  ContextQt(const ContextQt&) = delete;
  ContextQt& operator=(const ContextQt&) = delete;

  // Null outside CefInitialize..CefShutdown.
  static ContextQt* Get();

  QWebEngineProfile* profile() const { return profile_; }
  CefRefPtr<CefApp> application() const { return application_; }

  // Widgets the engine built with no parent (windows, and browser views not
  // yet placed in a window). Whatever is still alive at shutdown is deleted
  // before the profile, as Qt requires.
  void TrackWidget(QWidget* widget) { widgets_.append(widget); }

  // Deletes every tracked widget still alive, then the profile, then the
  // QApplication: the one order that Qt WebEngine shuts down cleanly in.
  void Shutdown();

 private:
  QApplication* app_;             // Owned; deleted last by Shutdown.
  QWebEngineProfile* profile_;    // Owned; deleted by Shutdown.
  CefRefPtr<CefApp> application_;
  QList<QPointer<QWidget>> widgets_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_CONTEXT_QT_H_
