// The gesture origin script and its reports (gesture_origin.h).

#include "engine/qt/browser/gesture_origin.h"

#include <optional>

#include <QUrl>

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  static const ReportKind kind(u"gesture");
  return kind;
}

// Runs in every frame as its document is created, before the page's own
// scripts, in the application's isolated world: its listeners come first
// and a page can neither remove them nor stop the event before them.
// self.origin is the document's origin, "null" when it is opaque.
constexpr char kScript[] = R"JS(
(function() {
  var prefix = '%1';
  function report(event) {
    if (event.isTrusted)
      console.log(prefix + (window === top ? 'top:' : 'sub:') +
                  String(self.origin));
  }
  window.addEventListener('pointerdown', report, true);
  window.addEventListener('keydown', report, true);
})();
)JS";

}  // namespace

void InstallGestureOriginScript(QWebEngineProfile* profile) {
  AddEngineScript(profile, QStringLiteral("reelhaven-gesture-origin"),
                  QWebEngineScript::ApplicationWorld, true,
                  QString::fromUtf8(kScript).arg(Reports().prefix()));
}

bool ParseGestureOriginReport(const QString& message,
                              QString* origin,
                              bool* main_frame) {
  const std::optional<QStringView> body = Reports().Body(message);
  if (!body)
    return false;
  const QStringView where = body->left(4);
  if (where != u"top:" && where != u"sub:")
    return false;
  *main_frame = where == u"top:";
  // Only a web origin names anyone; "null" (a sandboxed frame, a data:
  // document) and anything else is nobody known.
  const QString reported = body->mid(4).toString();
  const QUrl url(reported, QUrl::StrictMode);
  const bool web = url.isValid() &&
                   (url.scheme() == QLatin1String("http") ||
                    url.scheme() == QLatin1String("https")) &&
                   !url.host().isEmpty() && url.path().isEmpty() &&
                   !url.hasQuery() && !url.hasFragment() &&
                   url.userInfo().isEmpty();
  *origin = web ? reported : QString();
  return true;
}

}  // namespace cef_engine
