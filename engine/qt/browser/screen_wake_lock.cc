// The screen wake lock scripts and their reports (screen_wake_lock.h).

#include "engine/qt/browser/screen_wake_lock.h"

#include <optional>

#include <QJsonObject>

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  // The prefix put into the relay script and the check made on incoming console messages both come
  // from this one object, so the text the script writes is the text the parser looks for.
  static const ReportKind kind(u"wake-lock");
  return kind;
}

// The page's world. Chromium's own answer comes first: where it grants a
// lock (or refuses one for a reason of its own, such as a hidden
// document), that stands. The sentinel follows WakeLockSentinel: type,
// released, release(), a "release" event and onrelease; every lock is
// released when the document is hidden, as the API says.
constexpr char kPageScript[] = R"JS(
(function() {
  if (typeof WakeLock !== 'function' || window.__reelhavenWakeLock)
    return;
  window.__reelhavenWakeLock = true;
  var nativeRequest = WakeLock.prototype.request;
  var pending = new Map();
  var held = new Set();
  var next = 0;
  function post(message) {
    message.reelhavenWakeLock = true;
    window.postMessage(message, '*');
  }
  function makeSentinel(id) {
    var sentinel = new EventTarget();
    var released = false;
    sentinel.onrelease = null;
    Object.defineProperty(sentinel, 'type', {get: function() { return 'screen'; }});
    Object.defineProperty(sentinel, 'released', {get: function() { return released; }});
    sentinel.release = function() {
      if (!released) {
        released = true;
        held.delete(sentinel);
        post({kind: 'release', id: id});
        var event = new Event('release');
        sentinel.dispatchEvent(event);
        if (typeof sentinel.onrelease === 'function')
          sentinel.onrelease.call(sentinel, event);
      }
      return Promise.resolve();
    };
    if (typeof WakeLockSentinel === 'function')
      Object.setPrototypeOf(sentinel, WakeLockSentinel.prototype);
    return sentinel;
  }
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (event.source !== window || !m || m.reelhavenWakeLock !== true ||
        m.kind !== 'answer' || !pending.has(m.id))
      return;
    var waiting = pending.get(m.id);
    pending.delete(m.id);
    if (!m.granted || document.visibilityState === 'hidden') {
      if (m.granted)
        post({kind: 'release', id: m.id});
      waiting.reject(waiting.error);
      return;
    }
    var sentinel = makeSentinel(m.id);
    held.add(sentinel);
    waiting.resolve(sentinel);
  });
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden')
      Array.from(held).forEach(function(s) { s.release(); });
  });
  WakeLock.prototype.request = function(type) {
    var self = this;
    var args = arguments;
    return nativeRequest.apply(self, args).catch(function(error) {
      if (type !== 'screen' || !error || error.name !== 'NotAllowedError' ||
          document.visibilityState === 'hidden' || window !== top)
        throw error;
      return new Promise(function(resolve, reject) {
        var id = ++next;
        pending.set(id, {resolve: resolve, reject: reject, error: error});
        post({kind: 'request', id: id});
      });
    });
  };
})();
)JS";

// The engine's isolated world of the main frame: relays the page's
// requests and releases (only those its own window posted) with the
// frame's origin as this world reads it, and hands answers back.
constexpr char kRelayScript[] = R"JS(
(function() {
  if (window !== top || window.__reelhavenWakeLockRelay)
    return;
  var prefix = '%1';
  var name = Math.random().toString(36).slice(2) +
             Math.random().toString(36).slice(2);
  function report(message) {
    message.document = name;
    console.log(prefix + JSON.stringify(message));
  }
  window.__reelhavenWakeLockRelay = function(document, id, granted) {
    if (document !== name)
      return;
    window.postMessage({reelhavenWakeLock: true, kind: 'answer', id: id,
                        granted: granted}, '*');
  };
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (event.source !== window || !m || m.reelhavenWakeLock !== true ||
        typeof m.id !== 'number')
      return;
    if (m.kind === 'request')
      report({kind: 'request', id: m.id, origin: location.origin});
    else if (m.kind === 'release')
      report({kind: 'release', id: m.id});
  });
  window.addEventListener('pagehide', function() {
    report({kind: 'release-all'});
  }, true);
})();
)JS";

}  // namespace

// The wrapper has to live among the page's own scripts and the report prefix has to stay out of
// their reach, hence two scripts that talk by window messages. Each message reaches both
// listeners: the relay passes on only "request" and "release", the page script takes only
// "answer", so neither acts on what it posted itself.
void InstallScreenWakeLockScripts(QWebEngineProfile* profile) {
  // In the main world because the page must meet the replaced WakeLock.prototype.request; a
  // replacement made in an isolated world would not be seen there. The text is passed without
  // arg(), so the page finds no prefix in it.
  AddEngineScript(profile, QStringLiteral("reelhaven-screen-wake-lock"),
                  QWebEngineScript::MainWorld, false,
                  QString::fromUtf8(kPageScript));
  // The prefix lands unescaped between single quotes in the script, so it must hold no quote,
  // backslash or line break.
  AddEngineScript(profile, QStringLiteral("reelhaven-screen-wake-lock-relay"),
                  QWebEngineScript::ApplicationWorld, false,
                  QString::fromUtf8(kRelayScript).arg(Reports().prefix()));
}

// Fills `report` field by field, so its contents count only when the result is true: a message
// without a document name is turned down after the other fields have been written. A message that
// is no report, or one of an unknown kind, leaves `report` untouched.
bool ParseScreenWakeLockReport(const QString& message,
                               ScreenWakeLockReport* report) {
  const std::optional<QJsonObject> read = Reports().Object(message);
  if (!read)
    return false;
  const QJsonObject& object = *read;
  const QString kind = object.value(QStringLiteral("kind")).toString();
  // These strings must match the ones kRelayScript reports. Whole strings are compared, so
  // "release" does not catch "release-all" and the order of the tests is free.
  if (kind == QLatin1String("request"))
    report->kind = ScreenWakeLockReport::Kind::kRequest;
  else if (kind == QLatin1String("release"))
    report->kind = ScreenWakeLockReport::Kind::kRelease;
  else if (kind == QLatin1String("release-all"))
    report->kind = ScreenWakeLockReport::Kind::kReleaseAll;
  else
    return false;
  report->document = object.value(QStringLiteral("document")).toString();
  // A missing id, as in "release-all", or one that is not a whole number reads as 0. The page
  // script counts with ++next, so its first request is 1 and 0 stands for none of its locks.
  report->id = object.value(QStringLiteral("id")).toInt();
  // Only a request carries an origin; for the other kinds this clears whatever a reused `report`
  // held before.
  report->origin = object.value(QStringLiteral("origin")).toString();
  // The name is what ties an answer or a release to its document, so a report without one is of no
  // use.
  return !report->document.isEmpty();
}

// Has to run in the application world, where the relay put its function on the window. The relay
// compares `document` with its own name, so an answer that arrives after the frame has moved on to
// another document is dropped.
QString ScreenWakeLockAnswerScript(const QString& document,
                                   int id,
                                   bool granted) {
  // The leading test makes the script do nothing where no relay is installed. For document "k3x",
  // id 2 and a grant, the call's arguments are "k3x", 2, true. The id must stay a bare number,
  // since the page script looks it up in a Map with numeric keys, and the grant a bare boolean,
  // since the string "false" would count as true.
  return QStringLiteral(
             "window.__reelhavenWakeLockRelay && "
             "window.__reelhavenWakeLockRelay(%1, %2, %3);")
      .arg(ScriptString(document), QString::number(id),
           granted ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace cef_engine
