// Hears a page's renderer process end while Chromium's own work waits.

#ifndef ENGINE_QT_BROWSER_RENDERER_WATCH_H_
#define ENGINE_QT_BROWSER_RENDERER_WATCH_H_

#include <QObject>

class QSocketNotifier;
class QWebEnginePage;

namespace cef_engine {

// A page's question (alert, confirm, prompt, the leave question) is asked
// from inside one of Chromium's UI-thread tasks, and Chromium runs no
// further task of its own until it is answered, renderProcessTerminated
// included. So while a question is up, only the kernel can tell that the
// renderer has gone: this watches the renderer's process through a pidfd
// and emits ended() from Qt's loop once it is gone. UI thread only.
class RendererWatch : public QObject {
  Q_OBJECT

 public:
  // Watches the renderer `page` has now. Nothing is ever emitted when the
  // page has no renderer process or the kernel cannot watch it.
  RendererWatch(QWebEnginePage* page, QObject* parent);
  ~RendererWatch() override;

 signals:
  void ended();

 private:
  int pidfd_ = -1;                       // Owned; closed with the watch.
  QSocketNotifier* notifier_ = nullptr;  // Owned (a child); deleted first.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_RENDERER_WATCH_H_
