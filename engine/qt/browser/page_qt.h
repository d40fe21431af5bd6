// The QWebEnginePage behind every browser: Qt's page callbacks turned into
// signals (and one hook for new windows) that the browser's rooms connect
// to. Knows nothing of those rooms.

#ifndef ENGINE_QT_BROWSER_PAGE_QT_H_
#define ENGINE_QT_BROWSER_PAGE_QT_H_

#include <functional>

#include <QElapsedTimer>
#include <QPointer>
#include <QWebEnginePage>

#include "engine/qt/browser/js_dialog_qt.h"
#include "engine/qt/browser/media_session.h"
#include "engine/qt/browser/screen_wake_lock.h"
#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/browser/video_playback.h"

class CefBrowserImpl;
class QWebEngineNewWindowRequest;

namespace cef_engine {

class PageQt : public QWebEnginePage {
  Q_OBJECT

 public:
  // Answers this page's request for a new window: puts the new contents
  // into a page of its making (QWebEngineNewWindowRequest::openIn), or
  // leaves the request unanswered to refuse it. Qt asks through
  // newWindowRequested, createWindow keeping its default (none), because
  // the request names the URL the window starts on.
  using WindowFactory = std::function<void(QWebEngineNewWindowRequest&)>;

  // Answers whether the page may go to a URL (acceptNavigationRequest's
  // arguments); none set accepts everything.
  using NavigationFilter =
      std::function<bool(const QUrl&, NavigationType, bool is_main_frame)>;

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
  void set_navigation_filter(NavigationFilter filter) {
    navigation_filter_ = std::move(filter);
  }

  // Starts a close through the page (its beforeunload handler). A
  // JavaScript box the page has open is cancelled
  // first, and the close is asked once the page has that answer: asked
  // earlier, Chromium finds the page busy and skips its beforeunload.
  // From here until the page declines (or its renderer goes), the page
  // puts no new question to the user.
  void RequestClose();

  // Cancels the question the page has open. The beforeunload question,
  // which belongs to a close under way, stays unless `all` is set (the
  // window is going regardless). Returns whether one was cancelled.
  bool DismissQuestions(bool all);

  // Whether the page may put a question to the user now: not once its
  // browser is gone or a close of it is under way.
  bool MayAsk() const { return browser_ && !closing_; }

  // Runs a question of this page (a JavaScript box) in a
  // loop of its own (dialog_loop.h), as the page's open question until it
  // is answered. Returns QDialog::Accepted or Rejected; `dialog` may have
  // been deleted on return if its window went.
  int AskUser(QDialog* dialog);

  // The origin of the frame that the user's last click or key in this
  // page went to (gesture_origin.h), when its report came after `input`
  // (that input's start in the page's window) began; "" when no such
  // report came or the frame's origin is opaque. `main_frame` tells
  // whether that frame is the page's main frame.
  QString GestureOriginSince(const QElapsedTimer& input,
                             bool* main_frame) const;

 signals:
  // The user answered the page's beforeunload question with "stay".
  void closeDeclined();
  // A sub-frame failed to load (see sub_frame_errors.h).
  void subFrameErrorReported(const cef_engine::SubFrameError& error);
  // A document of the page started or stopped playing a video (see
  // video_playback.h).
  void videoPlaybackReported(const cef_engine::VideoPlaybackReport& report);
  // The main frame asked for, or let go of, a screen wake lock (see
  // screen_wake_lock.h).
  void screenWakeLockReported(const cef_engine::ScreenWakeLockReport& report);
  // The main frame's Media Session changed, or its artwork was drawn (see
  // media_session.h).
  void mediaSessionReported(const cef_engine::MediaSessionReport& report);

 protected:
  // QWebEnginePage methods:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type,
                               bool is_main_frame) override;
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
  // The last report of the gesture origin script, and when it came.
  QString gesture_origin_;
  bool gesture_in_main_frame_ = false;
  QElapsedTimer gesture_reported_;

  // Weak. The page is owned by its view (the Qt parent), not by the
  // browser; the browser clears this pointer (DetachBrowser) in Destroy,
  // before it has Qt delete the view, and with it the page.
  CefBrowserImpl* browser_;
  WindowFactory window_factory_;
  NavigationFilter navigation_filter_;

  bool RunJsDialog(JsDialogQt::Kind kind, const QUrl& origin,
                   const QString& message, const QString& default_text,
                   QString* text);

  // The question the page has open, if any; owned by its window.
  QPointer<QDialog> question_;
  // A close waits for the open question's answer to reach the page.
  bool close_after_question_ = false;
  bool closing_ = false;  // A close was asked and not declined.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_QT_H_
