// The sub-frame error script and its reports (sub_frame_errors.h).

#include "engine/qt/browser/sub_frame_errors.h"

#include <optional>

#include <QJsonObject>

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  // Shared by the installer and the parser, so that the prefix the script logs and the one looked
  // for cannot differ.
  static const ReportKind kind(u"frame-error");
  return kind;
}

// Runs in every frame at DocumentReady, in the application's isolated
// world. Acts only in a sub-frame that holds Chromium's error document.
// The flag lives in the isolated world's view of the window, which
// survives document.write, so the replacement never reports itself.
constexpr char kScript[] = R"JS(
(function() {
  if (location.protocol !== 'chrome-error:' || window === top ||
      window.__reelhavenErrorFrame)
    return;
  window.__reelhavenErrorFrame = true;
  var secret = '%1';
  var prefix = '%2';
  // Chromium writes the page's data as a script of the document:
  // "const pageData = {...};loadTimeData.data = pageData" up to Chromium
  // 102 (Qt WebEngine 6.4), "var loadTimeDataRaw = {...};" from 134 on
  // (Qt WebEngine 6.10).
  var data = null;
  for (var i = 0; i < document.scripts.length && !data; ++i) {
    var text = document.scripts[i].textContent;
    var start = text.indexOf('const pageData = ');
    var end = text.indexOf(';loadTimeData.data = pageData');
    if (start < 0) {
      start = text.indexOf('var loadTimeDataRaw = ');
      end = text.lastIndexOf('}') + 1;
    }
    if (start < 0 || end < start)
      continue;
    try {
      data = JSON.parse(text.slice(text.indexOf('{', start), end));
    } catch (e) {
      return;
    }
  }
  if (!data || !data.summary || typeof data.errorCode !== 'string')
    return;
  var path = [];
  for (var w = window; w !== top; w = w.parent) {
    var p = w.parent;
    for (var k = 0; k < p.frames.length; ++k) {
      if (p.frames[k] === w) {
        path.unshift(k);
        break;
      }
    }
  }
  var frame = path.join('.');
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (!m || m.secret !== secret || m.frame !== frame ||
        typeof m.html !== 'string')
      return;
    document.open();
    document.write(m.html);
    document.close();
  });
  // summary.failedUrl is the address as shown to a reader, with escapes
  // such as %3C undone; the reload button, which pages of network errors
  // have, carries the address itself.
  var url = data.reloadButton && typeof data.reloadButton.reloadUrl === 'string'
                ? data.reloadButton.reloadUrl
                : String(data.summary.failedUrl || '');
  console.log(prefix + JSON.stringify({
    frame: frame,
    error: data.errorCode,
    url: url
  }));
})();
)JS";

}  // namespace

void InstallSubFrameErrorScript(QWebEngineProfile* profile) {
  // DocumentReady, because the script searches document.scripts for Chromium's data and would give
  // up without a report if they were not parsed yet. Both values go unescaped into single-quoted
  // strings. The "%3C" in a comment of the script survives because arg() gets just two values; a
  // third would replace its "%3".
  AddEngineScript(
      profile, QStringLiteral("reelhaven-sub-frame-errors"),
      QWebEngineScript::ApplicationWorld, true,
      QString::fromUtf8(kScript).arg(ReportSecret(), Reports().prefix()),
      QWebEngineScript::DocumentReady);
}

// `error` is written before the result is known, so use it only when this returns true.
bool ParseSubFrameErrorReport(const QString& message, SubFrameError* error) {
  const std::optional<QJsonObject> read = Reports().Object(message);
  if (!read)
    return false;
  const QJsonObject& report = *read;
  error->frame = report.value(QStringLiteral("frame")).toString();
  error->error_name = report.value(QStringLiteral("error")).toString();
  error->failed_url = report.value(QStringLiteral("url")).toString();
  // The address may be empty, as the script sends '' when Chromium's data names none. The frame
  // path and the error name are required: without the path no content could be handed back.
  return !error->frame.isEmpty() && !error->error_name.isEmpty();
}

// Walks down from the top window by index: "1.0" becomes top.frames[1].frames[0]. If a frame on
// the way no longer exists, the walk stops and nothing is posted. The path travels with the
// message, and an error document takes the content only if it equals the path it reported, so
// frames that have shifted since do not show each other's content.
QString SubFrameContentScript(const QString& frame, const QString& html) {
  // All three values go through one arg() call, which does not search inserted text again; with
  // chained calls, a "%2" or "%3" within an earlier value would be replaced as well. The marks
  // have no quotes around them here, so ScriptString() has to supply them.
  return QStringLiteral(
             "(function(frame, html) {"
             "  var w = top;"
             "  var path = frame.split('.');"
             "  for (var i = 0; i < path.length && w; ++i) w = "
             "w.frames[+path[i]];"
             "  if (w) w.postMessage({secret: %1, frame: frame, html: html}, "
             "'*');"
             "})(%2, %3);")
      .arg(ScriptString(ReportSecret()), ScriptString(frame),
           ScriptString(html));
}

}  // namespace cef_engine
