// The dialog room of a page: the questions its scripts put to the user
// (alert, confirm, prompt, the beforeunload "leave?"), each in a box of
// its own (js_dialog_qt.h) run in a loop of its own (dialog_loop.h), and
// the close of a page that has one open.

#ifndef ENGINE_QT_BROWSER_PAGE_QUESTIONS_H_
#define ENGINE_QT_BROWSER_PAGE_QUESTIONS_H_

#include <QPointer>
#include <QString>

#include "engine/qt/browser/js_dialog_qt.h"
#include "engine/qt/browser/page_observer.h"

class QDialog;
class QUrl;
class QWebEnginePage;

namespace cef_engine {

// Owned by its page (PageQt), the first of the page's observers; UI thread
// only.
class PageQuestions : public PageObserver {
 public:
  explicit PageQuestions(QWebEnginePage* page);

  // Starts a close through the page (its beforeunload handler). A
  // JavaScript box the page has open is cancelled first, and the close is
  // asked once the page has that answer: asked earlier, Chromium finds the
  // page busy and skips its beforeunload. From here until the page
  // declines (or its renderer goes), the page puts no new question to the
  // user.
  void RequestClose();

  // Cancels the question the page has open. The beforeunload question,
  // which belongs to a close under way, stays unless `all` is set (the
  // window is going regardless). Returns whether one was cancelled.
  bool DismissQuestions(bool all);

  // Whether the page may put a question to the user now: not once its
  // browser is gone or a close of it is under way.
  bool MayAsk() const { return !closed_ && !closing_; }

  // QWebEnginePage's JavaScript dialogs, answered by the user. Confirm
  // sets `declined_leaving` when the question was the page's beforeunload
  // one and the user chose to stay.
  void Alert(const QUrl& origin, const QString& message);
  bool Confirm(const QUrl& origin,
               const QString& message,
               bool* declined_leaving);
  bool Prompt(const QUrl& origin,
              const QString& message,
              const QString& default_value,
              QString* result);

  // PageObserver methods:
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;
  void OnPageClosing() override;

 private:
  bool Run(JsDialogQt::Kind kind,
           const QUrl& origin,
           const QString& message,
           const QString& default_text,
           QString* text);
  // Runs `dialog` as the page's open question until it is answered.
  // Returns QDialog::Accepted or Rejected; `dialog` may have been deleted
  // on return if its window went, and so may the page (and this).
  int AskUser(QDialog* dialog);

  QWebEnginePage* const page_;  // Owns this.
  // The question the page has open, if any; owned by its window.
  QPointer<QDialog> question_;
  // A close waits for the open question's answer to reach the page.
  bool close_after_question_ = false;
  bool closing_ = false;  // A close was asked and not declined.
  bool closed_ = false;   // The browser has closed.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_QUESTIONS_H_
