// The play key handed to pages as play/pause (play_pause_key.h).

#include "engine/qt/media/play_pause_key.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWebEngineView>
#include <QWidget>

namespace cef_engine {

namespace {

// Climbs the parent chain from the object, itself included, because a key may be delivered to a
// child widget of the view. An object that is no widget, such as a QWindow, gives false, which
// also makes the cast below valid.
bool InsideWebView(QObject* object) {
  if (!object->isWidgetType())
    return false;
  for (QWidget* w = static_cast<QWidget*>(object); w; w = w->parentWidget()) {
    if (qobject_cast<QWebEngineView*>(w))
      return true;
  }
  return false;
}

}  // namespace

void PlayPauseKey::Install() {
  static PlayPauseKey* filter = nullptr;
  // Without an application object nothing is made, so a later call can still install the filter.
  if (filter || !qApp)
    return;
  filter = new PlayPauseKey;
  filter->setParent(qApp);
  qApp->installEventFilter(filter);
}

bool PlayPauseKey::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_MediaPlay || !InsideWebView(watched))
    return false;
  QKeyEvent toggle(key->type(), Qt::Key_MediaTogglePlayPause, key->modifiers(),
                   key->nativeScanCode(), key->nativeVirtualKey(),
                   key->nativeModifiers(), key->text(), key->isAutoRepeat(),
                   static_cast<quint16>(key->count()), key->device());
  // The copy passes through this filter too, but its key is no longer Key_MediaPlay, so it goes on
  // without recursion.
  QCoreApplication::sendEvent(watched, &toggle);
  // The sender reads acceptance from the original event, so the copy's outcome is carried back.
  event->setAccepted(toggle.isAccepted());
  return true;
}

}  // namespace cef_engine
