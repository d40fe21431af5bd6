// The page behind every browser (page_qt.h).

#include "engine/qt/browser/page_qt.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineView>

#include "engine/qt/browser/dialog_loop.h"
#include "engine/qt/browser/gesture_origin.h"
#include "engine/qt/browser/renderer_watch.h"

namespace cef_engine {

PageQt::PageQt(QWebEngineProfile* profile, QObject* parent,
               CefBrowserImpl* browser)
    : QWebEnginePage(profile, parent), browser_(browser) {
  // A close request still waiting on a renderer that has gone is never
  // answered; the page may ask again.
  connect(this, &QWebEnginePage::renderProcessTerminated, this,
          [this] { closing_ = close_after_question_ = false; });
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            // Every window a page opens becomes a browser of the same client.
            if (browser_ && window_factory_)
              window_factory_(request);
          });
}

void PageQt::DetachBrowser() {
  browser_ = nullptr;
  window_factory_ = nullptr;
  navigation_filter_ = nullptr;
}

bool PageQt::acceptNavigationRequest(const QUrl& url, NavigationType type,
                                     bool is_main_frame) {
  if (!browser_ || !navigation_filter_)
    return true;
  // A copy: the filter may end up detaching this page.
  NavigationFilter filter = navigation_filter_;
  return filter(url, type, is_main_frame);
}

CefBrowserImpl* PageQt::BrowserForPage(QWebEnginePage* page) {
  auto* own = qobject_cast<PageQt*>(page);
  return own ? own->browser() : nullptr;
}

int PageQt::AskUser(QDialog* dialog) {
  QPointer<PageQt> self(this);
  QPointer<QDialog> previous = question_;
  question_ = dialog;
  const int result = RunDialogLoop(dialog);
  if (!self)
    return result;
  question_ = previous;
  if (close_after_question_ && !question_) {
    // Queued: Qt hands the answer to the page once this returns.
    close_after_question_ = false;
    QMetaObject::invokeMethod(
        this, [this] { triggerAction(QWebEnginePage::RequestClose); },
        Qt::QueuedConnection);
  }
  return result;
}

void PageQt::RequestClose() {
  closing_ = true;
  if (DismissQuestions(false))
    close_after_question_ = true;
  else if (!close_after_question_)
    triggerAction(QWebEnginePage::RequestClose);
}

bool PageQt::DismissQuestions(bool all) {
  if (!question_)
    return false;
  auto* box = qobject_cast<JsDialogQt*>(question_.data());
  if (!all && box && box->kind() == JsDialogQt::Kind::kBeforeUnload)
    return false;
  question_->reject();
  return true;
}

bool PageQt::RunJsDialog(JsDialogQt::Kind kind, const QUrl& origin,
                         const QString& message, const QString& default_text,
                         QString* text) {
  // A page whose window is closing asks nothing more: its boxes count as
  // cancelled at once, so that a page opening box after box cannot keep
  // its window open.
  if (!browser_ || (kind != JsDialogQt::Kind::kBeforeUnload && !MayAsk()))
    return false;
  QWebEngineView* view = QWebEngineView::forPage(this);
  if (!view)
    return false;
  QPointer<JsDialogQt> box =
      new JsDialogQt(kind, origin, message, default_text, view->window());
  // A box belongs to the document that asked: when the renderer holding
  // that document ends, the box goes, answered as cancelled (a leave
  // question as "stay": the window stays, and closes at the next try).
  RendererWatch renderer(this, nullptr);
  connect(&renderer, &RendererWatch::ended, box.data(), &QDialog::reject);
  const bool accepted = AskUser(box) == QDialog::Accepted;
  if (!box)
    return false;  // Its window went while it was up.
  if (text)
    *text = box->text();
  delete box;
  return accepted;
}

void PageQt::javaScriptAlert(const QUrl& security_origin,
                             const QString& message) {
  RunJsDialog(JsDialogQt::Kind::kAlert, security_origin, message, QString(),
              nullptr);
}

bool PageQt::javaScriptConfirm(const QUrl& security_origin,
                               const QString& message) {
  // Qt asks the page's beforeunload question here too, with this text of
  // its own; "stay" leaves the close request unanswered, so the browser
  // must hear it.
  const bool unload =
      message == QCoreApplication::translate(
                     "QWebEnginePage",
                     "Are you sure you want to leave this page? Changes that "
                     "you made may not be saved.");
  QPointer<PageQt> self(this);
  const bool ok = RunJsDialog(
      unload ? JsDialogQt::Kind::kBeforeUnload : JsDialogQt::Kind::kConfirm,
      security_origin, message, QString(), nullptr);
  if (unload && !ok && self && browser_) {
    closing_ = false;
    emit closeDeclined();
  }
  return ok;
}

bool PageQt::javaScriptPrompt(const QUrl& security_origin,
                              const QString& message,
                              const QString& default_value, QString* result) {
  QString text;
  const bool ok = RunJsDialog(JsDialogQt::Kind::kPrompt, security_origin,
                              message, default_value, &text);
  if (ok && result)
    *result = text;
  return ok;
}

void PageQt::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                      const QString& message, int,
                                      const QString&) {
  // Page console output goes nowhere; only the engine's own reports (of
  // sub-frame errors, of the frame of the user's input, of video playback,
  // of screen wake locks, of the Media Session) are acted on.
  QString origin;
  bool main_frame = false;
  if (ParseGestureOriginReport(message, &origin, &main_frame)) {
    gesture_origin_ = origin;
    gesture_in_main_frame_ = main_frame;
    gesture_reported_.start();
    return;
  }
  SubFrameError error;
  VideoPlaybackReport playback;
  if (browser_ && ParseSubFrameErrorReport(message, &error))
    emit subFrameErrorReported(error);
  else if (browser_ && ParseVideoPlaybackReport(message, &playback))
    emit videoPlaybackReported(playback);
  else if (ScreenWakeLockReport lock;
           browser_ && ParseScreenWakeLockReport(message, &lock))
    emit screenWakeLockReported(lock);
  else if (MediaSessionReport session;
           browser_ && ParseMediaSessionReport(message, &session))
    emit mediaSessionReported(session);
}

QString PageQt::GestureOriginSince(const QElapsedTimer& input,
                                   bool* main_frame) const {
  *main_frame = false;
  // Both clocks are monotonic: the input began no later than the report
  // when more time has passed since it.
  if (!input.isValid() || !gesture_reported_.isValid() ||
      input.nsecsElapsed() < gesture_reported_.nsecsElapsed())
    return QString();
  *main_frame = gesture_in_main_frame_;
  return gesture_origin_;
}

}  // namespace cef_engine
