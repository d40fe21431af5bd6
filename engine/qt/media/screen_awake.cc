// The screensaver held off while a page plays a video or holds a screen
// wake lock (screen_awake.h).

#include "engine/qt/media/screen_awake.h"

#include <QPointer>
#include <QWebEngineScript>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/core/ui_thread.h"
#include "engine/qt/process/desktop_inhibit.h"
#include "engine/qt/process/x11_screen_saver.h"

namespace cef_engine {

namespace {

QString LockKey(const QString& document, int id) {
  return document + u':' + QString::number(id);
}

// One prompt's answer, given once; released unanswered, it denies.
class WakeLockPromptCallback : public CefPermissionPromptCallback {
 public:
  WakeLockPromptCallback(ScreenAwake* room, QString document, int id)
      : room_(room), document_(std::move(document)), id_(id) {}
  ~WakeLockPromptCallback() override { Give(false); }

  void Continue(cef_permission_request_result_t result) override {
    CEF_ENGINE_REQUIRE_UI_THREAD();
    Give(result == CEF_PERMISSION_RESULT_ACCEPT);
  }

 private:
  void Give(bool granted) {
    if (answered_)
      return;
    answered_ = true;
    if (room_)
      room_->Answer(document_, id_, granted);
  }

  QPointer<ScreenAwake> room_;  // Null once the page has gone.
  const QString document_;
  const int id_;
  bool answered_ = false;

  IMPLEMENT_REFCOUNTING(WakeLockPromptCallback);
};

}  // namespace

ScreenAwake::ScreenAwake(CefBrowserImpl* browser) : PageRoom(browser) {}

void ScreenAwake::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  // The renderer's documents are gone with it, reported or not.
  Clear();
}

ScreenAwake::~ScreenAwake() {
  Clear();
}

void ScreenAwake::OnDetached() {
  PageRoom::OnDetached();
  Clear();
}

void ScreenAwake::Clear() {
  playing_.clear();
  locks_.clear();
  Update();
}

void ScreenAwake::OnVideoPlayback(const VideoPlaybackReport& report) {
  if (report.playing)
    playing_.insert(report.document);
  else
    playing_.remove(report.document);
  Update();
}

void ScreenAwake::OnScreenWakeLock(const ScreenWakeLockReport& report) {
  switch (report.kind) {
    case ScreenWakeLockReport::Kind::kRequest:
      if (!AskClient(report))
        Answer(report.document, report.id, false);
      return;
    case ScreenWakeLockReport::Kind::kRelease:
      locks_.remove(LockKey(report.document, report.id));
      break;
    case ScreenWakeLockReport::Kind::kReleaseAll: {
      gone_.insert(report.document);
      const QString prefix = report.document + u':';
      for (auto it = locks_.begin(); it != locks_.end();) {
        if (it->startsWith(prefix))
          it = locks_.erase(it);
        else
          ++it;
      }
      break;
    }
  }
  Update();
}

bool ScreenAwake::AskClient(const ScreenWakeLockReport& report) {
  CefRefPtr<CefBrowserImpl> browser = this->browser();
  if (!browser || browser->IsClosed())
    return false;
  CefRefPtr<CefPermissionPromptCallback> callback =
      new WakeLockPromptCallback(this, report.document, report.id);
  // Not handled (or no handler): the engine's default, as Qt's, is to deny.
  if (!client_calls::OnShowPermissionPrompt(
          browser.get(), ++next_prompt_, ToCefString(report.origin),
          CEF_PERMISSION_TYPE_SCREEN_WAKE_LOCK, callback))
    callback->Continue(CEF_PERMISSION_RESULT_DENY);
  return true;
}

void ScreenAwake::Answer(const QString& document, int id, bool granted) {
  // A document that went away while the client decided holds nothing.
  if (granted && (!browser() || gone_.contains(document)))
    granted = false;
  if (granted) {
    locks_.insert(LockKey(document, id));
    Update();
  }
  if (browser())
    page()->runJavaScript(ScreenWakeLockAnswerScript(document, id, granted),
                          QWebEngineScript::ApplicationWorld);
}

void ScreenAwake::Update() {
  const bool hold = !playing_.isEmpty() || !locks_.isEmpty();
  if (hold != holding_) {
    holding_ = hold;
    if (hold)
      HoldX11ScreenSaverOff();
    else
      ReleaseX11ScreenSaver();
  }
  // The desktop's inhibit for what Chromium does not ask it for itself: a
  // granted wake lock always, a playing video where this Chromium does not.
  const bool inhibit =
      !locks_.isEmpty() ||
      (!playing_.isEmpty() && !ChromiumInhibitsWhileVideoPlays());
  if (inhibit != inhibiting_) {
    inhibiting_ = inhibit;
    if (inhibit)
      HoldDesktopIdleInhibit();
    else
      ReleaseDesktopIdleInhibit();
  }
}

}  // namespace cef_engine
