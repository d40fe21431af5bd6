// Deferred showing of new windows (show_when_ready.h).

#include "engine/qt/views/show_when_ready.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

namespace cef_engine {

void ShowWhenReady(QObject* guard, std::function<void()> show) {
  if (!guard)
    return;
  QMetaObject::invokeMethod(
      guard, [show = std::move(show)] { show(); }, Qt::QueuedConnection);
}

}  // namespace cef_engine
