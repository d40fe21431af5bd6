// A page's JavaScript questions and its close (page_questions.h).

#include "engine/qt/browser/page_questions.h"

#include <QCoreApplication>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "engine/qt/browser/dialog_loop.h"
#include "engine/qt/browser/renderer_watch.h"

namespace cef_engine {

PageQuestions::PageQuestions(QWebEnginePage* page) : page_(page) {}

void PageQuestions::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  // A close request still waiting on a renderer that has gone is never
  // answered; the page may ask again.
  closing_ = close_after_question_ = false;
}

void PageQuestions::OnPageClosing() {
  DismissQuestions(true);
  closed_ = true;
}

int PageQuestions::AskUser(QDialog* dialog) {
  QPointer<QWebEnginePage> page(page_);
  QPointer<QDialog> previous = question_;
  question_ = dialog;
  const int result = RunDialogLoop(dialog);
  if (!page)
    return result;  // This went with the page.
  question_ = previous;
  if (close_after_question_ && !question_) {
    // Queued: Qt hands the answer to the page once this returns.
    close_after_question_ = false;
    QMetaObject::invokeMethod(
        page_,
        [page] {
          if (page)
            page->triggerAction(QWebEnginePage::RequestClose);
        },
        Qt::QueuedConnection);
  }
  return result;
}

void PageQuestions::RequestClose() {
  closing_ = true;
  if (DismissQuestions(false))
    close_after_question_ = true;
  else if (!close_after_question_)
    page_->triggerAction(QWebEnginePage::RequestClose);
}

bool PageQuestions::DismissQuestions(bool all) {
  if (!question_)
    return false;
  auto* box = qobject_cast<JsDialogQt*>(question_.data());
  if (!all && box && box->kind() == JsDialogQt::Kind::kBeforeUnload)
    return false;
  question_->reject();
  return true;
}

bool PageQuestions::Run(JsDialogQt::Kind kind,
                        const QUrl& origin,
                        const QString& message,
                        const QString& default_text,
                        QString* text) {
  // A page whose window is closing asks nothing more: its boxes count as
  // cancelled at once, so that a page opening box after box cannot keep
  // its window open.
  if (closed_ || (kind != JsDialogQt::Kind::kBeforeUnload && !MayAsk()))
    return false;
  QWebEngineView* view = QWebEngineView::forPage(page_);
  if (!view)
    return false;
  QPointer<JsDialogQt> box =
      new JsDialogQt(kind, origin, message, default_text, view->window());
  // A box belongs to the document that asked: when the renderer holding
  // that document ends, the box goes, answered as cancelled (a leave
  // question as "stay": the window stays, and closes at the next try).
  RendererWatch renderer(page_, nullptr);
  QObject::connect(&renderer, &RendererWatch::ended, box.data(),
                   &QDialog::reject);
  const bool accepted = AskUser(box) == QDialog::Accepted;
  if (!box)
    return false;  // Its window went while it was up.
  if (text)
    *text = box->text();
  delete box;
  return accepted;
}

void PageQuestions::Alert(const QUrl& origin, const QString& message) {
  Run(JsDialogQt::Kind::kAlert, origin, message, QString(), nullptr);
}

bool PageQuestions::Confirm(const QUrl& origin,
                            const QString& message,
                            bool* declined_leaving) {
  *declined_leaving = false;
  // Qt asks the page's beforeunload question here too, with this text of
  // its own, in the language of Qt WebEngine's catalogue; "stay" leaves
  // the close request unanswered, so the browser must hear it. The text is
  // Qt's, not ours to translate: named through constants, so that our
  // catalogues do not take it up (and answer it with another wording).
  static constexpr char kQtContext[] = "QWebEnginePage";
  static constexpr char kQtText[] =
      "Are you sure you want to leave this page? Changes that you made may "
      "not be saved.";
  const bool unload =
      message == QCoreApplication::translate(kQtContext, kQtText);
  QPointer<QWebEnginePage> page(page_);
  const bool ok =
      Run(unload ? JsDialogQt::Kind::kBeforeUnload : JsDialogQt::Kind::kConfirm,
          origin, message, QString(), nullptr);
  if (unload && !ok && page && !closed_) {
    closing_ = false;
    *declined_leaving = true;
  }
  return ok;
}

bool PageQuestions::Prompt(const QUrl& origin,
                           const QString& message,
                           const QString& default_value,
                           QString* result) {
  QString text;
  const bool ok =
      Run(JsDialogQt::Kind::kPrompt, origin, message, default_value, &text);
  if (ok && result)
    *result = text;
  return ok;
}

}  // namespace cef_engine
