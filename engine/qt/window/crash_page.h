// The page the engine shows in place of one whose renderer process ended
// (crashed, or was killed, the kernel's out-of-memory killer included):
// the page's address, what ended it, and a Reload button. Nothing is
// reloaded until the user asks.

#ifndef ENGINE_QT_WINDOW_CRASH_PAGE_H_
#define ENGINE_QT_WINDOW_CRASH_PAGE_H_

#include <QString>
#include <QUrl>

#include "engine/qt/browser/page_decider.h"
#include "engine/qt/browser/page_room.h"

namespace cef_engine {

// A room of the page (page_room.h) and one of its navigation deciders
// (page_decider.h), ahead of the navigation gate. UI thread only.
//
// The page is the engine's own markup, with no script, loaded with
// setHtml under the dead page's address (so the window's address stays
// the page's). Its Reload button is a plain link to that address: while
// the page is shown, a link navigation to exactly that address (its
// fragment aside), or any reload of the page, is taken as the reload, and
// the engine loads the kept address itself. A page cannot make it do
// anything else: the address is the engine's, read from the page before
// it was replaced, and the link's navigation is one any page could make
// anyway. Reload keys (F5, Ctrl+R) come here through Reload() while the
// page is shown.
//
// A renderer that ends while this page itself is still loading leaves the
// window as it is, so that a renderer that cannot start makes no loop;
// the client never reloads by itself.
class CrashPage : public PageRoom, public PageDecider {
  Q_OBJECT

 public:
  explicit CrashPage(CefBrowserImpl* browser);

  // True while the engine's page stands in for a dead one.
  bool Showing() const { return showing_; }
  // Loads the dead page's address again. Only while Showing().
  void Reload();

  // The markup shown for `url` whose renderer ended with `status` and
  // `exit_code`: texts translated, the address escaped.
  static QString Markup(const QUrl& url,
                        QWebEnginePage::RenderProcessTerminationStatus status,
                        int exit_code);

 private:
  // What ended the renderer, in words.
  static QString Reason(QWebEnginePage::RenderProcessTerminationStatus status,
                        int exit_code);

  // PageObserver methods:
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;
  void OnLoadingChanged(const QWebEngineLoadingInfo& info) override;

  // PageDecider methods:
  bool AllowNavigation(const QUrl& url,
                       QWebEnginePage::NavigationType type,
                       bool is_main_frame) override;

  void Show(QWebEnginePage::RenderProcessTerminationStatus status,
            int exit_code);

  QUrl dead_url_;          // The address the page had when it ended.
  bool showing_ = false;   // The engine's page is the page's document.
  bool own_load_ = false;  // The engine's page is loading (setHtml).
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_CRASH_PAGE_H_
