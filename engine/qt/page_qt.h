// The QWebEnginePage behind every browser.

#ifndef ENGINE_QT_PAGE_QT_H_
#define ENGINE_QT_PAGE_QT_H_

#include <QPointer>
#include <QWebEnginePage>

#include "engine/qt/js_dialog_qt.h"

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

  // Starts a close through the page (its beforeunload handler). A
  // JavaScript box or sign-in question the page has open is cancelled
  // first, and the close is asked once the page has that answer: asked
  // earlier, Chromium would find the page busy and skip its beforeunload.
  void RequestClose();

  // Cancels the question the page has open. The beforeunload question,
  // which belongs to a close under way, stays unless `all` is set (the
  // window is going regardless). Returns whether one was cancelled.
  bool DismissQuestions(bool all);

  // Runs a question of this page (a JavaScript box, a sign-in dialog) in a
  // loop of its own, as the page's open question until it is answered.
  // Returns QDialog::Accepted or Rejected; `dialog` may be deleted on
  // return if its window went.
  int AskUser(QDialog* dialog);

 protected:
  // QWebEnginePage methods:
  QWebEnginePage* createWindow(WebWindowType type) override;
  void javaScriptAlert(const QUrl& security_origin,
                       const QString& message) override;
  bool javaScriptConfirm(const QUrl& security_origin,
                         const QString& message) override;
  bool javaScriptPrompt(const QUrl& security_origin, const QString& message,
                        const QString& default_value,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line_number,
                                const QString& source_id) override;

 private:
  // Weak: the browser owns the widget tree that owns this page, and clears
  // this pointer (DetachBrowser) before it lets go of the page.
  CefBrowserImpl* browser_;

  bool RunJsDialog(JsDialogQt::Kind kind, const QUrl& origin,
                   const QString& message, const QString& default_text,
                   QString* text);
  // Whether the page may put a question to the user now: not once its
  // browser is gone or a close of it is under way.
  bool MayAsk() const;

  // The question the page has open, if any; owned by its window.
  QPointer<QDialog> question_;
  // A close waits for the open question's answer to reach the page.
  bool close_after_question_ = false;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PAGE_QT_H_
