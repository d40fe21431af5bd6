// The one process context (context_qt.h) and its shutdown order.

#include "engine/qt/process/context_qt.h"

#include <functional>
#include <vector>

#include <QApplication>

#include "engine/qt/process/profile_qt.h"

namespace cef_engine {

namespace {
ContextQt* g_context = nullptr;
}

ContextQt::ContextQt(QApplication* app,
                     ProfileQt* profile,
                     CefRefPtr<CefApp> application)
    : app_(app), profile_(profile), application_(application) {
  g_context = this;
}

ContextQt::~ContextQt() {
  if (g_context == this)
    g_context = nullptr;
}

ContextQt* ContextQt::Get() {
  return g_context;
}

void ContextQt::Shutdown() {
  if (shutting_down_)
    return;
  shutting_down_ = true;
  // Widgets first: they own the pages, and a page outliving its profile is
  // what Qt warns about (or crashes on, when the application goes first).
  for (const QPointer<QWidget>& widget : widgets_)
    delete widget.data();
  widgets_.clear();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Whatever was still open is gone with its widgets; drop the engine's
  // last references so that delegates and clients are released before the
  // process ends. Windows first: they hold their browser views.
  windows_.ReleaseAllForShutdown();
  browsers_.ReleaseAllForShutdown();
  // What the profile leaves for after the engine: Chromium's threads end
  // with the application object.
  std::vector<std::function<void()>> end_tasks =
      profile_ ? profile_->TakeEndTasks()
               : std::vector<std::function<void()>>();
  delete profile_;
  profile_ = nullptr;
  application_ = nullptr;
  delete app_;
  app_ = nullptr;
  for (const auto& task : end_tasks)
    task();
}

}  // namespace cef_engine
