// The page behind every browser (page_qt.h).

#include "engine/qt/browser/page_qt.h"

#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>

#include "engine/qt/browser/gesture_origin.h"
#include "engine/qt/browser/media_session.h"
#include "engine/qt/browser/picture_in_picture.h"
#include "engine/qt/browser/screen_wake_lock.h"
#include "engine/qt/browser/sub_frame_errors.h"
#include "engine/qt/browser/video_playback.h"
#include "engine/qt/browser/widevine_request.h"

namespace cef_engine {

namespace {

// A display refresh: no window shows a caption change sooner.
constexpr int kTitleFoldMs = 16;

}  // namespace

PageQt::PageQt(QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), questions_(this) {
  // Added before anyone else can be, so on Close the questions box is dismissed and further
  // questions are refused before the other observers hear OnPageClosing.
  AddObserver(&questions_);
  title_fold_.setSingleShot(true);
  title_fold_.setTimerType(Qt::PreciseTimer);
  title_fold_.setInterval(kTitleFoldMs);
  connect(&title_fold_, &QTimer::timeout, this, [this] {
    // The interval ends: the newest title of it lands, and opens the next.
    if (title_pending_) {
      DeliverTitle();
      title_fold_.start();
    }
  });
  connect(this, &QWebEnginePage::titleChanged, this,
          [this](const QString& title) {
            // For example, with titles A at 0 ms, B at 5 and C at 10: A is heard at once and
            // starts the interval, C overwrites B, and C is heard at 16 ms. If nothing new comes
            // by 32 ms the timer is not restarted, and the next title is again heard at once.
            pending_title_ = title;
            title_pending_ = true;
            if (title_fold_.isActive())
              return;
            DeliverTitle();
            title_fold_.start();
          });
  // Every other event is heard after the title Chromium gave before it.
  connect(this, &QWebEnginePage::urlChanged, this, [this](const QUrl& url) {
    // This leaves the fold timer as it is, so a title set just after the address change still
    // waits for the running interval to end.
    DeliverTitle();
    Notify([&](PageObserver* o) { o->OnAddressChanged(url); });
  });
  connect(this, &QWebEnginePage::loadingChanged, this,
          [this](const QWebEngineLoadingInfo& info) {
            DeliverTitle();
            Notify([&](PageObserver* o) { o->OnLoadingChanged(info); });
          });
  connect(
      this, &QWebEnginePage::renderProcessTerminated, this,
      [this](RenderProcessTerminationStatus status, int exit_code) {
        DeliverTitle();
        Notify([&](PageObserver* o) { o->OnRendererEnded(status, exit_code); });
      });
  connect(this, &QWebEnginePage::windowCloseRequested, this,
          [this] { Notify([](PageObserver* o) { o->OnCloseAgreed(); }); });
  connect(this, &QWebEnginePage::geometryChangeRequested, this,
          [this](const QRect& geometry) {
            Notify([&](PageObserver* o) { o->OnGeometryAsked(geometry); });
          });
  connect(this, &QWebEnginePage::newWindowRequested, this,
          [this](QWebEngineNewWindowRequest& request) {
            // Every window a page opens becomes a browser of the same
            // client, made by the last decider (the popup opener).
            const QList<PageDecider*> deciders = deciders_;
            for (PageDecider* decider : deciders) {
              // The order of the tests matters: a decider the page has let go of is not called.
              // Returning early leaves the request unanswered, so no window is made.
              if (closed_ || !deciders_.contains(decider) ||
                  !decider->AllowNewWindow(request))
                return;
            }
          });
}

PageQt::~PageQt() {
  // Qt's own teardown may still emit; nobody is listening any more.
  closed_ = true;
  // The members are destroyed before the QWebEnginePage base, so a signal from the base's
  // destructor would otherwise run these lambdas on dead members. Observers hear no OnPageClosing
  // from here; that comes from Close alone.
  disconnect(this, nullptr, this, nullptr);
  observers_.clear();
  deciders_.clear();
}

// Adding an observer again keeps its first place in the order. One added after Close is ignored
// and will not hear OnPageClosing either.
void PageQt::AddObserver(PageObserver* observer) {
  if (!closed_ && observer && !observers_.contains(observer))
    observers_.append(observer);
}

// May be called from within a callback: Notify and Close walk a copy and check this list before
// each call, so a removed observer is skipped.
void PageQt::RemoveObserver(PageObserver* observer) {
  observers_.removeAll(observer);
}

void PageQt::AddDecider(PageDecider* decider) {
  if (!closed_ && decider && !deciders_.contains(decider))
    deciders_.append(decider);
}

void PageQt::Close() {
  if (closed_)
    return;
  // Set before the observers are told, so a Close from inside OnPageClosing returns at once and
  // events raised meanwhile are dropped by Notify. For the same reason the loop below calls the
  // observers itself instead of going through Notify.
  closed_ = true;
  deciders_.clear();
  title_fold_.stop();
  // A title still waiting for its interval is dropped, not delivered late.
  title_pending_ = false;
  const QList<PageObserver*> observers = observers_;
  for (PageObserver* observer : observers) {
    if (observers_.contains(observer))
      observer->OnPageClosing();
  }
  // Emptied only after the walk, since the loop checks this list to skip observers that another
  // one removed.
  observers_.clear();
}

void PageQt::DeliverTitle() {
  if (!title_pending_)
    return;
  // Cleared before the observers are told: a title that arrives during a callback sets the flag
  // again and is not lost. The copy below keeps the text the same for every observer even if
  // pending_title_ is overwritten meanwhile.
  title_pending_ = false;
  const QString title = pending_title_;
  Notify([&](PageObserver* o) { o->OnTitleChanged(title); });
}

// An observer added during the walk hears only later events. The page's members are read again
// after each call, so a callback may close the page but must not delete it on the spot.
template <typename Call>
void PageQt::Notify(Call call) {
  const QList<PageObserver*> observers = observers_;
  for (PageObserver* observer : observers) {
    if (closed_)
      return;
    if (observers_.contains(observer))
      call(observer);
  }
}

bool PageQt::acceptNavigationRequest(const QUrl& url,
                                     NavigationType type,
                                     bool is_main_frame) {
  const QList<PageDecider*> deciders = deciders_;
  for (PageDecider* decider : deciders) {
    // Unlike a new window, which is refused, a navigation of a closed page is let go, without
    // being recorded below.
    if (closed_)
      return true;
    if (deciders_.contains(decider) &&
        !decider->AllowNavigation(url, type, is_main_frame))
      return false;
  }
  // Recorded only once no decider has objected: a refused navigation or one of a sub-frame leaves
  // the earlier address in place for MainFrameLastWentTo.
  if (is_main_frame)
    main_frame_went_to_ = url;
  return true;
}

void PageQt::javaScriptAlert(const QUrl& security_origin,
                             const QString& message) {
  questions_.Alert(security_origin, message);
}

bool PageQt::javaScriptConfirm(const QUrl& security_origin,
                               const QString& message) {
  // The question runs a nested dialog loop, in which the page may be deleted. The result is kept
  // in locals, so it can still be returned then, while the observers are told only if the page is
  // alive. Declining to leave gives both false and OnCloseDeclined; cancelling an ordinary confirm
  // gives just false.
  QPointer<PageQt> self(this);
  bool declined_leaving = false;
  const bool ok =
      questions_.Confirm(security_origin, message, &declined_leaving);
  if (self && declined_leaving)
    Notify([](PageObserver* o) { o->OnCloseDeclined(); });
  return ok;
}

bool PageQt::javaScriptPrompt(const QUrl& security_origin,
                              const QString& message,
                              const QString& default_value,
                              QString* result) {
  return questions_.Prompt(security_origin, message, default_value, result);
}

void PageQt::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel,
                                      const QString& message,
                                      int,
                                      const QString&) {
  // Page console output goes nowhere; only the engine's own reports (of
  // sub-frame errors, of the frame of the user's input, of video playback,
  // of screen wake locks, of the Media Session, of Widevine refused, of
  // picture-in-picture) are acted on.
  QString origin;
  bool main_frame = false;
  // Parsed into locals, so a message that is no such report leaves the stored gesture alone. This
  // report is kept for GestureOriginSince to read later and is not passed to the observers.
  if (ParseGestureOriginReport(message, &origin, &main_frame)) {
    gesture_origin_ = origin;
    gesture_in_main_frame_ = main_frame;
    // Restarts the clock, so it measures the time since the newest report.
    gesture_reported_.start();
    return;
  }
  // The parsers are tried in turn and the first that accepts the message ends the search; a
  // message none of them accepts is dropped.
  SubFrameError error;
  VideoPlaybackReport playback;
  if (ParseSubFrameErrorReport(message, &error))
    Notify([&](PageObserver* o) { o->OnSubFrameError(error); });
  else if (ParseVideoPlaybackReport(message, &playback))
    Notify([&](PageObserver* o) { o->OnVideoPlayback(playback); });
  else if (ScreenWakeLockReport lock; ParseScreenWakeLockReport(message, &lock))
    Notify([&](PageObserver* o) { o->OnScreenWakeLock(lock); });
  else if (MediaSessionReport session;
           ParseMediaSessionReport(message, &session))
    Notify([&](PageObserver* o) { o->OnMediaSession(session); });
  else if (ParseWidevineRefusedReport(message))
    Notify([](PageObserver* o) { o->OnWidevineRefused(); });
  else if (PictureInPictureReport pip;
           ParsePictureInPictureReport(message, &pip))
    Notify([&](PageObserver* o) { o->OnPictureInPicture(pip); });
}

// For example, an input begun 50 ms ago with a report 30 ms ago gives the origin, as the report
// came after it. An input begun 10 ms ago with that same report gives "", as the report belongs to
// something earlier.
QString PageQt::GestureOriginSince(const QElapsedTimer& input,
                                   bool* main_frame) const {
  *main_frame = false;
  // Both clocks are monotonic: the input began no later than the report
  // when more time has passed since it.
  if (!input.isValid() || !gesture_reported_.isValid() ||
      input.nsecsElapsed() < gesture_reported_.nsecsElapsed())
    return QString();
  *main_frame = gesture_in_main_frame_;
  // May be "" for an opaque origin, with `main_frame` still telling which frame it was.
  return gesture_origin_;
}

}  // namespace cef_engine
