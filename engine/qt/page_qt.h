// The QWebEnginePage behind every browser.

#ifndef ENGINE_QT_PAGE_QT_H_
#define ENGINE_QT_PAGE_QT_H_

#include <QWebEnginePage>

class CefBrowserImpl;

namespace cef_engine {

class PageQt : public QWebEnginePage {
  Q_OBJECT

 public:
  PageQt(QWebEngineProfile* profile, QObject* parent, CefBrowserImpl* browser);

  // The browser this page belongs to; null once that browser has closed.
  CefBrowserImpl* browser() const { return browser_; }
  void DetachBrowser() { browser_ = nullptr; }

  static CefBrowserImpl* BrowserForPage(QWebEnginePage* page);

 protected:
  // QWebEnginePage methods:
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
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PAGE_QT_H_
