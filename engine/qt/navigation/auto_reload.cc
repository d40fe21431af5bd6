// A page that failed for the network, brought back when the network is
// (auto_reload.h).

#include "engine/qt/navigation/auto_reload.h"

#include <functional>

#include <QEvent>
#include <QNetworkInformation>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWidget>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/process/profile_qt.h"

namespace cef_engine {

namespace {

// The longest a try may take before it counts as failed: a connection
// that neither answers nor fails must not hold the tries up for ever.
constexpr int kProbeDeadlineMs = 60 * 1000;

// Whether a main-frame load ended on a network error.
bool NetworkFailure(const QWebEngineLoadingInfo& info) {
  return info.status() == QWebEngineLoadingInfo::LoadFailedStatus &&
         info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain &&
         AutoReload::IsNetworkError(info.errorCode());
}

// One try: the address loaded where nobody sees it. Tells `done` once,
// with whether it failed for the network again, and deletes itself then.
// Owned by the room (its Qt parent) until then.
class Probe : public QWebEnginePage {
 public:
  Probe(QWebEngineProfile* profile,
        QObject* parent,
        std::function<void(bool)> done)
      : QWebEnginePage(profile, parent), done_(std::move(done)) {
    // Only whether the server answers matters: none of the page's script
    // runs, nothing plays, no image loads, and Chromium's error document
    // is not even made.
    settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    settings()->setAttribute(QWebEngineSettings::AutoLoadImages, false);
    settings()->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    setAudioMuted(true);
    connect(this, &QWebEnginePage::loadingChanged, this,
            [this](const QWebEngineLoadingInfo& info) {
              if (info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                Finish(NetworkFailure(info));
            });
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] { Finish(true); });
  }

  void Start(const QUrl& url) {
    deadline_.start(kProbeDeadlineMs);
    load(url);
  }

 protected:
  // QWebEnginePage methods:
  bool acceptNavigationRequest(const QUrl& url,
                               NavigationType type,
                               bool is_main_frame) override {
    // The first navigation is the try itself. A redirect or a refresh is
    // the server answering: the window follows it itself, past its own
    // gate, and the probe goes nowhere the window has not been let.
    if (is_main_frame && !started_) {
      started_ = true;
      return true;
    }
    if (is_main_frame)
      Finish(false);
    return false;
  }

 private:
  void Finish(bool network_failed) {
    if (finished_)
      return;
    finished_ = true;
    deadline_.stop();
    // Out of Qt's signal: the room may delete this or load the window.
    auto done = std::move(done_);
    QMetaObject::invokeMethod(
        this,
        [this, done, network_failed] {
          done(network_failed);
          deleteLater();
        },
        Qt::QueuedConnection);
  }

  std::function<void(bool)> done_;
  QTimer deadline_;
  bool started_ = false;
  bool finished_ = false;
};

}  // namespace

// The method of each main-frame request of the page, redirect hops
// included: Qt tells it nowhere else. Runs on the UI thread (Qt 6 calls
// interceptors there) and changes no request.
class AutoReload::MethodWatch : public QWebEngineUrlRequestInterceptor {
 public:
  explicit MethodWatch(AutoReload* room)
      : QWebEngineUrlRequestInterceptor(room), room_(room) {}

  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame)
      room_->posted_ = info.requestMethod() != QByteArrayLiteral("GET");
  }

 private:
  AutoReload* const room_;  // Owns this.
};

bool AutoReload::IsNetworkError(int code) {
  switch (code) {
    case ERR_TIMED_OUT:
    case ERR_NETWORK_CHANGED:
    case ERR_CONNECTION_CLOSED:
    case ERR_CONNECTION_RESET:
    case ERR_CONNECTION_REFUSED:
    case ERR_CONNECTION_ABORTED:
    case ERR_CONNECTION_FAILED:
    case ERR_NAME_NOT_RESOLVED:
    case ERR_INTERNET_DISCONNECTED:
    case ERR_ADDRESS_UNREACHABLE:
    case ERR_CONNECTION_TIMED_OUT:
    case ERR_NAME_RESOLUTION_FAILED:
      return true;
    default:
      return false;
  }
}

int AutoReload::DelayMs(int attempt) {
  constexpr int kDelaysMs[] = {1000, 5000, 30 * 1000, 60 * 1000};
  constexpr int kLastMs = 5 * 60 * 1000;
  return attempt < static_cast<int>(std::size(kDelaysMs)) ? kDelaysMs[attempt]
                                                          : kLastMs;
}

AutoReload::AutoReload(CefBrowserImpl* browser)
    : PageRoom(browser), method_watch_(new MethodWatch(this)) {
  page()->AddDecider(this);
  page()->setUrlRequestInterceptor(method_watch_);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &AutoReload::Try);
  // Qt's network information is the process's; its backend is loaded
  // once, where the desktop offers one (NetworkManager on D-Bus, GLib's
  // network monitor). Without one the pauses alone bring pages back.
  static const bool has_backend = QNetworkInformation::loadBackendByFeatures(
      QNetworkInformation::Feature::Reachability);
  if (has_backend) {
    connect(QNetworkInformation::instance(),
            &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
              if (reachability == QNetworkInformation::Reachability::Online &&
                  state_ == State::kWaiting) {
                timer_.stop();
                Try();
              }
            });
  }
}

AutoReload::~AutoReload() = default;

void AutoReload::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (!browser() || browser()->IsClosed())
    return;
  switch (info.status()) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
      if (own_load_due_) {
        own_load_due_ = false;
        return;
      }
      if (error_page_due_) {
        // The client's page for the failure, loaded under its address.
        error_page_due_ = false;
        return;
      }
      // Anybody else's load: the user has gone elsewhere.
      Cancel();
      return;
    case QWebEngineLoadingInfo::LoadFailedStatus:
      if (state_ == State::kWaiting || state_ == State::kProbing)
        return;  // The client's error page itself did not load.
      if (NetworkFailure(info) && !posted_) {
        Begin(info.url(), state_ == State::kLoading && info.url() == url_);
        return;
      }
      Cancel();
      return;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
    case QWebEngineLoadingInfo::LoadStoppedStatus:
      if (state_ == State::kLoading)
        Cancel();  // Back, or ended otherwise: nothing more to bring.
      return;
  }
}

bool AutoReload::AllowNavigation(const QUrl& url,
                                 QWebEnginePage::NavigationType type,
                                 bool is_main_frame) {
  // A step in the history may land on the very address that failed, which
  // the next load's start would not tell apart.
  if (is_main_frame && type == QWebEnginePage::NavigationTypeBackForward)
    Cancel();
  return true;
}

void AutoReload::OnDetached() {
  Cancel();
  page()->setUrlRequestInterceptor(nullptr);
  if (window_)
    window_->removeEventFilter(this);
  window_ = nullptr;
  PageRoom::OnDetached();
}

bool AutoReload::eventFilter(QObject* watched, QEvent* event) {
  if ((event->type() == QEvent::Show ||
       event->type() == QEvent::WindowStateChange) &&
      state_ == State::kWaiting && !timer_.isActive()) {
    // A try fell due while the window was hidden. After the event, when
    // the window's state is its new one.
    QPointer<AutoReload> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
          if (self && self->state_ == State::kWaiting &&
              !self->timer_.isActive() && self->WindowShown())
            self->Try();
        },
        Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

void AutoReload::Begin(const QUrl& url, bool again) {
  if (!again)
    attempts_ = 0;
  url_ = url;
  state_ = State::kWaiting;
  error_page_due_ = true;
  WatchWindow();
  timer_.start(DelayMs(attempts_));
}

void AutoReload::Try() {
  if (state_ != State::kWaiting || !browser() || browser()->IsClosed())
    return;
  // Left due until the window is shown (eventFilter).
  if (!WindowShown())
    return;
  state_ = State::kProbing;
  ++attempts_;
  QPointer<AutoReload> self(this);
  auto* probe = new Probe(browser()->profile()->web_profile(), this,
                          [self](bool network_failed) {
                            if (self)
                              self->ProbeEnded(network_failed);
                          });
  probe_ = probe;
  probe->Start(url_);
}

void AutoReload::ProbeEnded(bool network_failed) {
  probe_ = nullptr;
  if (state_ != State::kProbing || !browser() || browser()->IsClosed())
    return;
  if (network_failed) {
    state_ = State::kWaiting;
    timer_.start(DelayMs(attempts_));
    return;
  }
  state_ = State::kLoading;
  own_load_due_ = true;
  page()->load(url_);
}

void AutoReload::Cancel() {
  state_ = State::kIdle;
  timer_.stop();
  error_page_due_ = false;
  own_load_due_ = false;
  url_ = QUrl();
  if (probe_)
    delete probe_.data();
  probe_ = nullptr;
}

bool AutoReload::WindowShown() const {
  const QWidget* top = browser() ? browser()->TopLevel() : nullptr;
  return top && top->isVisible() && !top->isMinimized();
}

void AutoReload::WatchWindow() {
  QWidget* top = browser() ? browser()->TopLevel() : nullptr;
  if (top == window_)
    return;
  if (window_)
    window_->removeEventFilter(this);
  window_ = top;
  if (window_)
    window_->installEventFilter(this);
}

}  // namespace cef_engine
