// The QWebEnginePage behind every browser: Qt's page callbacks turned into
// typed calls on the page's observers (page_observer.h), and the requests
// that can be stopped put to its deciders in order (page_decider.h). Knows
// nothing of those who listen: the browser and its rooms add themselves.

#ifndef ENGINE_QT_BROWSER_PAGE_QT_H_
#define ENGINE_QT_BROWSER_PAGE_QT_H_

#include <QElapsedTimer>
#include <QList>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>

#include "engine/qt/browser/page_decider.h"
#include "engine/qt/browser/page_observer.h"
#include "engine/qt/browser/page_questions.h"

namespace cef_engine {

// UI thread only. Owned by its view (the Qt parent).
//
// Title changes are folded: the first of a quiet page is heard at once,
// and then at most one per display refresh (16 ms), the newest, until the
// page is quiet again. A page that sets its title thousands of times a
// second so costs its window a caption write per refresh, not one per
// change. Every other event is heard after the title Chromium gave before
// it, so the order observers see is Chromium's, with titles that no
// window could have shown left out.
class PageQt : public QWebEnginePage {
  Q_OBJECT

 public:
  PageQt(QWebEngineProfile* profile, QObject* parent);
  ~PageQt() override;

  // Observers hear every event in the order they were added; deciders are
  // asked in the order they were added. Neither is owned: an observer that
  // goes before the page removes itself. Adding one twice does nothing.
  void AddObserver(PageObserver* observer);
  void RemoveObserver(PageObserver* observer);
  void AddDecider(PageDecider* decider);
  const QList<PageObserver*>& observers() const { return observers_; }

  // The page's browser has closed: every observer hears OnPageClosing,
  // once, in order, and then the page lets go of its observers and
  // deciders. From here the page tells nobody anything, navigations are
  // Chromium's to decide and new windows are refused. Idempotent.
  void Close();
  bool IsClosed() const { return closed_; }

  // The page's JavaScript questions and its close (page_questions.h).
  PageQuestions& questions() { return questions_; }

  // The origin of the frame that the user's last click or key in this
  // page went to (gesture_origin.h), when its report came after `input`
  // (that input's start in the page's window) began; "" when no such
  // report came or the frame's origin is opaque. `main_frame` tells
  // whether that frame is the page's main frame.
  QString GestureOriginSince(const QElapsedTimer& input,
                             bool* main_frame) const;

  // Whether the last navigation of the main frame that the page's deciders
  // let go was to `url` (a download that such a navigation turned into
  // was asked for by the main frame, or by whoever it let navigate it).
  bool MainFrameLastWentTo(const QUrl& url) const {
    return !url.isEmpty() && url == main_frame_went_to_;
  }

 protected:
  // QWebEnginePage methods:
  bool acceptNavigationRequest(const QUrl& url,
                               NavigationType type,
                               bool is_main_frame) override;
  void javaScriptAlert(const QUrl& security_origin,
                       const QString& message) override;
  bool javaScriptConfirm(const QUrl& security_origin,
                         const QString& message) override;
  bool javaScriptPrompt(const QUrl& security_origin,
                        const QString& message,
                        const QString& default_value,
                        QString* result) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level,
                                const QString& message,
                                int line_number,
                                const QString& source_id) override;

 private:
  // Calls `call` on each observer in order. A copy of the list is walked:
  // an observer may close the browser, after which nobody hears more.
  template <typename Call>
  void Notify(Call call);
  // Tells the observers the title waiting to be heard, if any.
  void DeliverTitle();

  PageQuestions questions_;         // The first observer.
  QList<PageObserver*> observers_;  // Not owned.
  QList<PageDecider*> deciders_;    // Not owned.
  bool closed_ = false;

  // The title fold: the newest title not yet heard, and the interval
  // since the last one was heard (stopped with the page).
  QString pending_title_;
  bool title_pending_ = false;
  QTimer title_fold_;

  // The last report of the gesture origin script, and when it came.
  QString gesture_origin_;
  bool gesture_in_main_frame_ = false;
  QElapsedTimer gesture_reported_;
  // The last main-frame navigation let go (MainFrameLastWentTo).
  QUrl main_frame_went_to_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_QT_H_
