// The video-playback script and its reports (video_playback.h).

#include "engine/qt/browser/video_playback.h"

#include <optional>

#include <QJsonObject>

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  static const ReportKind kind(u"video");
  return kind;
}

// Runs in every frame from the document's creation, in the application's
// isolated world, which shares the document but none of its scripts.
// Media events do not bubble, so they are caught on their way down; a
// video counts once its metadata says it has a picture (videoWidth), and
// while it neither is paused nor has ended. An element taken out of the
// document is paused by the browser, which fires "pause". A document
// going away (pagehide) reports that it plays nothing.
constexpr char kScript[] = R"JS(
(function() {
  if (window.__reelhavenVideoWatch)
    return;
  window.__reelhavenVideoWatch = true;
  var prefix = '%1';
  var name = Math.random().toString(36).slice(2) +
             Math.random().toString(36).slice(2);
  var videos = new Set();
  var reported = false;
  var gone = false;
  function report(playing) {
    if (playing === reported)
      return;
    reported = playing;
    console.log(prefix + JSON.stringify({document: name, playing: playing}));
  }
  function update() {
    var playing = false;
    if (!gone && document.visibilityState !== 'hidden') {
      videos.forEach(function(v) {
        if (!v.paused && !v.ended && v.videoWidth > 0)
          playing = true;
        else if (v.paused || v.ended)
          videos.delete(v);
      });
    }
    report(playing);
  }
  ['play', 'playing', 'pause', 'ended', 'emptied', 'loadedmetadata',
   'resize', 'abort', 'error'].forEach(function(type) {
    window.addEventListener(type, function(event) {
      if (event.target instanceof HTMLVideoElement)
        videos.add(event.target);
      update();
    }, true);
  });
  document.addEventListener('visibilitychange', update, true);
  window.addEventListener('pagehide', function() {
    gone = true;
    update();
  }, true);
  window.addEventListener('pageshow', function() {
    gone = false;
    update();
  }, true);
})();
)JS";

}  // namespace

void InstallVideoPlaybackScript(QWebEngineProfile* profile) {
  AddEngineScript(profile, QStringLiteral("reelhaven-video-playback"),
                  QWebEngineScript::ApplicationWorld, true,
                  QString::fromUtf8(kScript).arg(Reports().prefix()));
}

bool ParseVideoPlaybackReport(const QString& message,
                              VideoPlaybackReport* report) {
  const std::optional<QJsonObject> read = Reports().Object(message);
  if (!read)
    return false;
  const QJsonObject& object = *read;
  report->document = object.value(QStringLiteral("document")).toString();
  report->playing = object.value(QStringLiteral("playing")).toBool();
  return !report->document.isEmpty();
}

}  // namespace cef_engine
