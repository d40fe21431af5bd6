// Deferred showing of new windows (show_when_ready.h).

#include "engine/qt/views/show_when_ready.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/web_view_qt.h"

namespace cef_engine {

// Puts off showing a window to a later turn of the event loop. ShowWhenReady queues a step with
// guard as its context, so deleting guard drops the step; ShowAndActivate builds such a step.
void ShowWhenReady(QObject* guard, std::function<void()> show) {
  if (!guard)
    return;
  QMetaObject::invokeMethod(
      guard, [show = std::move(show)] { show(); }, Qt::QueuedConnection);
}

std::function<void()> ShowAndActivate(CefRefPtr<CefBrowserImpl> browser) {
  // The step keeps the browser alive but only watches the view, which may be deleted before it
  // runs.
  QPointer<WebViewQt> view = browser ? browser->view() : nullptr;
  return [browser, view] {
    if (view && !browser->IsClosed()) {
      view->show();
      view->activateWindow();
    }
  };
}

}  // namespace cef_engine
