// The QWebEnginePage behind every browser: Qt's page callbacks turned into
// signals (and one hook for new windows) that the browser's rooms connect
// to. Knows nothing of those rooms.

#ifndef ENGINE_QT_PAGE_QT_H_
#define ENGINE_QT_PAGE_QT_H_

#include <functional>

#include <QWebEnginePage>

#include "engine/qt/sub_frame_errors.h"

class CefBrowserImpl;

namespace cef_engine {

class PageQt : public QWebEnginePage {
  Q_OBJECT

 public:
  // Makes the page of a window this page opens, or null to refuse it.
  using WindowFactory = std::function<QWebEnginePage*()>;

  PageQt(QWebEngineProfile* profile, QObject* parent, CefBrowserImpl* browser);

  // The browser this page belongs to; null once that browser has closed.
  CefBrowserImpl* browser() const { return browser_; }
  bool IsAttached() const { return browser_ != nullptr; }
  // The browser has closed: no signal below is emitted from here on, and
  // new windows are refused.
  void DetachBrowser();

  static CefBrowserImpl* BrowserForPage(QWebEnginePage* page);

  void set_window_factory(WindowFactory factory) {
    window_factory_ = std::move(factory);
  }

 signals:
  // The user answered the page's beforeunload question with "stay".
  void closeDeclined();
  // A sub-frame failed to load (see sub_frame_errors.h).
  void subFrameErrorReported(const cef_engine::SubFrameError& error);

 protected:
  // QWebEnginePage methods:
  QWebEnginePage* createWindow(WebWindowType type) override;
  bool javaScriptConfirm(const QUrl& security_origin,
                         const QString& message) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line_number,
                                const QString& source_id) override;

 private:
  // Weak: the browser owns the widget tree that owns this page, and clears
  // this pointer (DetachBrowser) before it lets go of the page.
  CefBrowserImpl* browser_;
  WindowFactory window_factory_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PAGE_QT_H_
