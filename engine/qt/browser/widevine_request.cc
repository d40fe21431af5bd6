// The Widevine request scripts and their report (widevine_request.h).

#include "engine/qt/browser/widevine_request.h"

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  static const ReportKind kind(u"widevine");
  return kind;
}

// The page's world, main frame: Chromium's own request runs as ever; its
// refusal for Widevine is passed on.
constexpr char kPageScript[] = R"JS(
(function() {
  if (typeof Navigator !== 'function' || window.__reelhavenWidevine)
    return;
  window.__reelhavenWidevine = true;
  var proto = Navigator.prototype;
  var nativeRequest = proto.requestMediaKeySystemAccess;
  if (typeof nativeRequest !== 'function')
    return;
  function refused() {
    window.postMessage({reelhavenWidevine: true}, '*');
  }
  proto.requestMediaKeySystemAccess = function(keySystem) {
    var request = nativeRequest.apply(this, arguments);
    if (String(keySystem) === 'com.widevine.alpha')
      request.catch(refused);
    return request;
  };
  // A CDM that is known but does not load fails here.
  var access = window.MediaKeySystemAccess &&
               MediaKeySystemAccess.prototype;
  var nativeCreate = access && access.createMediaKeys;
  if (typeof nativeCreate === 'function') {
    access.createMediaKeys = function() {
      var keys = nativeCreate.apply(this, arguments);
      if (this.keySystem === 'com.widevine.alpha')
        keys.catch(refused);
      return keys;
    };
  }
})();
)JS";

// The engine's isolated world, main frame: on the page's word, asks for
// Widevine with the plainest configuration a film uses and for its keys,
// and reports a refusal of either once per document.
constexpr char kCheckScript[] = R"JS(
(function() {
  if (window !== top || window.__reelhavenWidevineCheck)
    return;
  window.__reelhavenWidevineCheck = true;
  var prefix = '%1';
  var asked = false;
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (asked || event.source !== window || !m ||
        m.reelhavenWidevine !== true ||
        typeof navigator.requestMediaKeySystemAccess !== 'function')
      return;
    asked = true;
    navigator.requestMediaKeySystemAccess('com.widevine.alpha', [{
      initDataTypes: ['cenc'],
      videoCapabilities: [{contentType: 'video/mp4; codecs="avc1.42E01E"'}]
    }]).then(function(access) {
      return access.createMediaKeys();
    }).then(function() {}, function() {
      console.log(prefix + '{}');
    });
  });
})();
)JS";

}  // namespace

void InstallWidevineRequestScripts(QWebEngineProfile* profile) {
  AddEngineScript(profile, QStringLiteral("reelhaven-widevine"),
                  QWebEngineScript::MainWorld, false,
                  QString::fromUtf8(kPageScript));
  AddEngineScript(profile, QStringLiteral("reelhaven-widevine-check"),
                  QWebEngineScript::ApplicationWorld, false,
                  QString::fromUtf8(kCheckScript).arg(Reports().prefix()));
}

bool ParseWidevineRefusedReport(const QString& message) {
  return Reports().Object(message).has_value();
}

}  // namespace cef_engine
