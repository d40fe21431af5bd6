// The gesture origin script and its reports (gesture_origin.h).

#include "engine/qt/browser/gesture_origin.h"

#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "engine/qt/core/report_secret.h"

namespace cef_engine {

namespace {

// Read for every console message of a page: made once.
const QString& ReportPrefix() {
  static const QString prefix = ReportPrefixFor(u"gesture");
  return prefix;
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
  QWebEngineScript script;
  script.setName(QStringLiteral("reelhaven-gesture-origin"));
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setRunsOnSubFrames(true);
  script.setSourceCode(QString::fromUtf8(kScript).arg(ReportPrefix()));
  profile->scripts()->insert(script);
}

bool ParseGestureOriginReport(const QString& message,
                              QString* origin,
                              bool* main_frame) {
  const QString prefix = ReportPrefix();
  if (!message.startsWith(prefix))
    return false;
  const QStringView where = QStringView(message).mid(prefix.size(), 4);
  if (where != u"top:" && where != u"sub:")
    return false;
  *main_frame = where == u"top:";
  // Only a web origin names anyone; "null" (a sandboxed frame, a data:
  // document) and anything else is nobody known.
  const QString reported = message.mid(prefix.size() + 4);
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
