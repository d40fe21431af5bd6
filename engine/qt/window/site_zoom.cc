// Per-site page zoom (site_zoom.h).

#include "engine/qt/window/site_zoom.h"

#include <cmath>

#include <QChildEvent>
#include <QJsonObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWheelEvent>

#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/window_commands.h"
#include "engine/qt/process/profile_prefs.h"

namespace cef_engine {

namespace {

constexpr double kEpsilon = 0.001;
constexpr char kPrefKey[] = "site_zoom";
// Chromium answers a Ctrl+wheel within a frame or two; the zoom is read
// back once the wheel has been still this long.
constexpr int kWheelSettleMs = 300;

bool Same(double a, double b) {
  return std::fabs(a - b) < kEpsilon;
}

}  // namespace

SiteZoom::SiteZoom(CefBrowserImpl* browser) : PageRoom(browser) {
  // Chromium applies a site's zoom as its page commits; Qt resets the
  // zoom of a new document's frame, so it is applied at each load's end,
  // and as soon as the address changes to spare most of the jump.
  connect(page(), &QWebEnginePage::loadFinished, this, &SiteZoom::Apply);
  wheel_settled_.setSingleShot(true);
  wheel_settled_.setInterval(kWheelSettleMs);
  connect(&wheel_settled_, &QTimer::timeout, this, &SiteZoom::Remember);
  // The wheel reaches the view's drawing child, made when the page first
  // has a renderer: watch the view's children as they come.
  if (QWebEngineView* view = QWebEngineView::forPage(page())) {
    view->installEventFilter(this);
    for (QObject* child : view->findChildren<QObject*>())
      child->installEventFilter(this);
  }
}

QString SiteZoom::Host() const {
  return page()->url().host().toLower();
}

double SiteZoom::Stored(const QString& host) const {
  ProfilePrefs* prefs = ProfilePrefs::Of(page()->profile());
  if (!prefs || host.isEmpty())
    return 1.0;
  const double factor = prefs->Get(QString::fromLatin1(kPrefKey))
                            .toObject()
                            .value(host)
                            .toDouble(1.0);
  // A value Chromium could not show is no zoom at all.
  return (factor >= MinimumZoomLevel() && factor <= MaximumZoomLevel()) ? factor
                                                                        : 1.0;
}

void SiteZoom::Store(const QString& host, double factor) {
  ProfilePrefs* prefs = ProfilePrefs::Of(page()->profile());
  if (!prefs || host.isEmpty() || Same(Stored(host), factor))
    return;
  const QString key = QString::fromLatin1(kPrefKey);
  QJsonObject sites = prefs->Get(key).toObject();
  // As in Chromium, a site at the default zoom has no entry.
  if (Same(factor, 1.0))
    sites.remove(host);
  else
    sites.insert(host, factor);
  prefs->Set(key, sites.isEmpty() ? QJsonValue(QJsonValue::Undefined)
                                  : QJsonValue(sites));
}

void SiteZoom::Apply() {
  // Whatever zoom the page has now (a Ctrl+wheel's too, which Qt does not
  // report) gives way to its site's.
  current_ = Stored(Host());
  page()->setZoomFactor(current_);
}

void SiteZoom::Remember() {
  if (!browser())
    return;
  // Qt changes the zoom of a Ctrl+wheel without telling, and its
  // zoomFactor() does not show it; the page's devicePixelRatio does (the
  // zoom times the screen's scale).
  QWebEngineView* view = QWebEngineView::forPage(page());
  const double scale = view ? view->devicePixelRatio() : 0.0;
  if (scale <= 0.0)
    return;
  QPointer<SiteZoom> self = this;
  const QString host = Host();
  page()->runJavaScript(
      QStringLiteral("window.devicePixelRatio"),
      QWebEngineScript::ApplicationWorld,
      [self, host, scale](const QVariant& ratio) {
        const double factor = ratio.toDouble() / scale;
        if (!self || !self->browser() || self->Host() != host ||
            factor < MinimumZoomLevel() || factor > MaximumZoomLevel()) {
          return;
        }
        self->current_ = factor;
        self->Store(host, factor);
      });
}

void SiteZoom::Step(int direction) {
  current_ = NextZoomLevel(current_, direction);
  page()->setZoomFactor(current_);
  Store(Host(), current_);
}

void SiteZoom::Reset() {
  current_ = 1.0;
  page()->setZoomFactor(current_);
  Store(Host(), current_);
}

bool SiteZoom::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    // Down the whole tree: the filter then hears the child's children too.
    static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
  } else if (event->type() == QEvent::Wheel &&
             (static_cast<QWheelEvent*>(event)->modifiers() &
              Qt::ControlModifier)) {
    // The page has the wheel first (it may keep it); Qt zooms after.
    wheel_settled_.start();
  }
  return false;
}

void SiteZoom::OnDetached() {
  wheel_settled_.stop();
  PageRoom::OnDetached();
}

}  // namespace cef_engine
