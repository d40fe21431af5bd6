// The picture-in-picture scripts and their reports (picture_in_picture.h).

#include "engine/qt/browser/picture_in_picture.h"

#include <optional>

#include <QJsonObject>

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  // Built on the first call and shared by the later ones. The relay script takes its prefix from
  // this object and the parser reads reports through it, so the writing and the reading side
  // cannot drift apart.
  static const ReportKind kind(u"picture-in-picture");
  return kind;
}

// The page's world of the main frame. Document Picture-in-Picture goes
// first, whatever else is offered. The checks of a request are Chromium's
// (its words too); the window object follows PictureInPictureWindow
// (width, height, a "resize" event and onresize), its size the small
// window's: the engine's word at first, then the viewport's as it
// follows. While a video is in picture-in-picture (and while it is
// asked), its element fullscreen is not the page's: the fullscreen
// getters read as without it and the change events stop here (this
// listener is the window's first), so players do not take it for their
// own fullscreen. The events of one change come in one task; those after
// the leaving one are held back until it ends. Where the page's own
// fullscreen takes over from it, the change is the page's.
constexpr char kPageScript[] = R"JS(
(function() {
  if (window !== top || window.__reelhavenPictureInPicture)
    return;
  window.__reelhavenPictureInPicture = true;
  ['documentPictureInPicture', 'DocumentPictureInPicture',
   'DocumentPictureInPictureEvent'].forEach(function(name) {
    try { delete Window.prototype[name]; } catch (e) {}
    try { delete window[name]; } catch (e) {}
  });
  if (!%1)
    return;
  var docProto = Document.prototype;
  var videoProto = HTMLVideoElement.prototype;
  var requestFullscreen = Element.prototype.requestFullscreen;
  var exitFullscreen = docProto.exitFullscreen;
  var getters = {};
  ['fullscreenElement', 'webkitFullscreenElement',
   'webkitCurrentFullScreenElement', 'webkitIsFullScreen', 'fullscreen']
      .forEach(function(name) {
    var d = Object.getOwnPropertyDescriptor(docProto, name);
    if (d && d.get)
      getters[name] = d;
  });
  var element = null;
  var shown = null;
  var asking = null;
  var leaving = [];
  var quiet = false;
  var next = 0;
  function post(message) {
    message.reelhavenPictureInPicture = true;
    window.postMessage(message, '*');
  }
  function error(name, text) {
    return new DOMException(text, name);
  }
  function ours() {
    return quiet || element !== null || (asking !== null && asking.fullscreen);
  }
  function hush() {
    quiet = true;
    setTimeout(function() { quiet = false; }, 0);
  }
  function fire(video, type, w) {
    var event = new Event(type, {bubbles: true});
    Object.defineProperty(event, 'pictureInPictureWindow', {value: w});
    video.dispatchEvent(event);
  }
  var size = {width: 0, height: 0};
  function makeWindow(video) {
    var w = new EventTarget();
    w.onresize = null;
    if (typeof PictureInPictureWindow === 'function')
      Object.setPrototypeOf(w, PictureInPictureWindow.prototype);
    Object.defineProperty(w, 'width',
        {get: function() { return shown === w ? size.width : 0; }});
    Object.defineProperty(w, 'height',
        {get: function() { return shown === w ? size.height : 0; }});
    return w;
  }
  function left() {
    var video = element;
    var w = shown;
    element = null;
    shown = null;
    if (video)
      fire(video, 'leavepictureinpicture', w);
    var waiting = leaving;
    leaving = [];
    waiting.forEach(function(resolve) { resolve(); });
  }
  Object.keys(getters).forEach(function(name) {
    var d = getters[name];
    Object.defineProperty(docProto, name, {
      configurable: true, enumerable: d.enumerable,
      get: function() {
        var value = d.get.call(this);
        if (this === document && ours() && value)
          return typeof value === 'boolean' ? false : null;
        return value;
      }});
  });
  function onFullscreenChange(event) {
    if (!ours())
      return;
    var now = getters.fullscreenElement.get.call(document);
    if (element !== null && now !== element &&
        event.type.indexOf('fullscreenchange') >= 0) {
      if (now) {
        // The page's own fullscreen took over: its events are its own.
        left();
        return;
      }
      hush();
      left();
    }
    event.stopImmediatePropagation();
  }
  ['fullscreenchange', 'webkitfullscreenchange', 'fullscreenerror',
   'webkitfullscreenerror'].forEach(function(type) {
    window.addEventListener(type, onFullscreenChange, true);
  });
  // A click on a video in fullscreen is play/pause to Chromium, which a
  // double-click (back to the full window) should not leave behind.
  var playingAtPress = null;
  window.addEventListener('mousedown', function(event) {
    if (element !== null && event.detail === 1)
      playingAtPress = !element.paused;
  }, true);
  window.addEventListener('dblclick', function() {
    if (element !== null && playingAtPress === true && element.paused)
      element.play().catch(function() {});
  }, true);
  window.addEventListener('resize', function() {
    var w = shown;
    if (!w || (size.width === innerWidth && size.height === innerHeight))
      return;
    size = {width: innerWidth, height: innerHeight};
    var event = new Event('resize');
    w.dispatchEvent(event);
    if (typeof w.onresize === 'function')
      w.onresize.call(w, event);
  });
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (event.source !== window || !m || m.reelhavenPictureInPicture !== true ||
        m.kind !== 'answer' || !asking || m.id !== asking.id)
      return;
    event.stopImmediatePropagation();
    var a = asking;
    if (m.answer === 'go') {
      a.fullscreen = true;
      requestFullscreen.call(a.video).catch(function() {
        if (asking !== a)
          return;
        asking = null;
        hush();
        post({kind: 'cancel', id: a.id});
        a.reject(error('NotAllowedError',
            'Must be handling a user gesture to request Picture-in-Picture.'));
      });
    } else if (m.answer === 'entered') {
      asking = null;
      if (element !== null && element !== a.video)
        fire(element, 'leavepictureinpicture', shown);
      element = a.video;
      size = {width: Number(m.width) || innerWidth,
              height: Number(m.height) || innerHeight};
      shown = makeWindow(a.video);
      fire(a.video, 'enterpictureinpicture', shown);
      a.resolve(shown);
    } else {
      asking = null;
      a.reject(error('NotAllowedError',
                     'Picture-in-Picture is not available.'));
    }
  }, true);
  function requestPictureInPicture() {
    var video = this;
    if (!(video instanceof HTMLVideoElement))
      return Promise.reject(new TypeError('Illegal invocation'));
    if (video.hasAttribute('disablepictureinpicture'))
      return Promise.reject(error('InvalidStateError',
          '"disablePictureInPicture" attribute is present.'));
    if (video.readyState === HTMLMediaElement.HAVE_NOTHING)
      return Promise.reject(error('InvalidStateError',
          'Metadata for the video element are not loaded yet.'));
    if (!video.videoWidth || !video.videoHeight)
      return Promise.reject(error('InvalidStateError',
          'The video element has no video track.'));
    if (video === element)
      return Promise.resolve(shown);
    if (asking)
      return Promise.reject(error('InvalidStateError',
          'A Picture-in-Picture request is pending.'));
    if (!element &&
        !(navigator.userActivation && navigator.userActivation.isActive))
      return Promise.reject(error('NotAllowedError',
          'Must be handling a user gesture if there isn\'t already an ' +
          'element in Picture-in-Picture.'));
    return new Promise(function(resolve, reject) {
      var id = ++next;
      asking = {id: id, video: video, resolve: resolve, reject: reject,
                fullscreen: false};
      post({kind: 'request', id: id, width: video.videoWidth,
            height: video.videoHeight});
    });
  }
  function exitPictureInPicture() {
    if (this !== document || element === null)
      return Promise.reject(error('InvalidStateError',
          'There is no Picture-in-Picture element in this document.'));
    return new Promise(function(resolve) {
      leaving.push(resolve);
      exitFullscreen.call(document).catch(function() {});
    });
  }
  window.addEventListener('reelhaven-picture-in-picture-key', function(event) {
    event.stopImmediatePropagation();
    if (event.target instanceof HTMLVideoElement)
      requestPictureInPicture.call(event.target).catch(function() {});
  }, true);
  function getter(target, name, get) {
    Object.defineProperty(target, name,
                          {configurable: true, enumerable: true, get: get});
  }
  function method(target, name, value) {
    Object.defineProperty(target, name,
                          {configurable: true, writable: true, value: value});
  }
  getter(docProto, 'pictureInPictureEnabled',
         function() { return this === document; });
  getter(docProto, 'pictureInPictureElement',
         function() { return this === document ? element : null; });
  if (typeof ShadowRoot === 'function')
    getter(ShadowRoot.prototype, 'pictureInPictureElement',
           function() { return null; });
  method(docProto, 'exitPictureInPicture', exitPictureInPicture);
  method(videoProto, 'requestPictureInPicture', requestPictureInPicture);
  if (!('disablePictureInPicture' in videoProto)) {
    Object.defineProperty(videoProto, 'disablePictureInPicture', {
      configurable: true, enumerable: true,
      get: function() { return this.hasAttribute('disablepictureinpicture'); },
      set: function(on) {
        if (on)
          this.setAttribute('disablepictureinpicture', '');
        else
          this.removeAttribute('disablepictureinpicture');
      }});
  }
})();
)JS";

// The engine's isolated world of the main frame: relays the page's
// requests (only those its own window posted) with the frame's origin as
// this world reads it, hands answers back, and finds the playing video
// for the user's key.
constexpr char kRelayScript[] = R"JS(
(function() {
  if (window !== top || window.__reelhavenPictureInPictureRelay)
    return;
  var prefix = '%1';
  var name = Math.random().toString(36).slice(2) +
             Math.random().toString(36).slice(2);
  function report(message) {
    message.document = name;
    console.log(prefix + JSON.stringify(message));
  }
  window.__reelhavenPictureInPictureRelay = {
    answer: function(document, id, answer, width, height) {
      if (document !== name)
        return;
      window.postMessage({reelhavenPictureInPicture: true, kind: 'answer',
                          id: id, answer: answer, width: width,
                          height: height}, '*');
    },
    key: function() {
      var best = null;
      var area = 0;
      document.querySelectorAll('video').forEach(function(v) {
        var a = v.clientWidth * v.clientHeight;
        if (!v.paused && !v.ended && v.readyState >= 2 && v.videoWidth > 0 &&
            (best === null || a > area)) {
          best = v;
          area = a;
        }
      });
      if (best)
        best.dispatchEvent(new Event('reelhaven-picture-in-picture-key'));
    }
  };
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (event.source !== window || !m || m.reelhavenPictureInPicture !== true ||
        typeof m.id !== 'number')
      return;
    if (m.kind === 'request')
      report({kind: 'request', id: m.id, origin: location.origin,
              width: Number(m.width) || 0, height: Number(m.height) || 0});
    else if (m.kind === 'cancel')
      report({kind: 'cancel', id: m.id});
  });
})();
)JS";

}  // namespace

// The two scripts live in separate JavaScript worlds that share the window's events but no
// variables, so they talk through window.postMessage. A request goes from the page script's
// promise to the relay, out as a prefixed console line for ParsePictureInPictureReport, and back
// through PictureInPictureAnswerScript. The answer "go" makes the page script enter element
// fullscreen with the promise still pending, "entered" sets the element and resolves the promise,
// and any other answer rejects it.
void InstallPictureInPictureScripts(QWebEngineProfile* profile, bool offered) {
  // MainWorld is needed because the script redefines members of the page's own prototypes; from
  // another world the page would not see the change. It is installed even when nothing is offered:
  // with false the test reads `if (!false) return;`, so the script removes the Document
  // Picture-in-Picture names and stops there, leaving the video methods and fullscreen getters as
  // Chromium made them.
  AddEngineScript(
      profile, QStringLiteral("reelhaven-picture-in-picture"),
      QWebEngineScript::MainWorld, false,
      QString::fromUtf8(kPageScript)
          .arg(offered ? QStringLiteral("true") : QStringLiteral("false")));
  // Without the offer the page script returns before it can post a request, so there is nothing to
  // relay. The answer and key scripts test for the relay object first and do nothing in such a
  // page.
  if (offered) {
    // The relay object is a global of ApplicationWorld alone, so the answer and key scripts have
    // to be run in that same world; in MainWorld their test finds nothing. The prefix is pasted
    // between single quotes as it stands, so it must hold no single quote, backslash or line
    // break.
    AddEngineScript(profile,
                    QStringLiteral("reelhaven-picture-in-picture-relay"),
                    QWebEngineScript::ApplicationWorld, false,
                    QString::fromUtf8(kRelayScript).arg(Reports().prefix()));
  }
}

// Reads a console message back into the report that the relay's `report` function wrote. False
// means the message is no picture-in-picture request or cancel, and `report` is then not to be
// used: most refusals leave it untouched, but the last check comes after its fields are filled.
bool ParsePictureInPictureReport(const QString& message,
                                 PictureInPictureReport* report) {
  // Other console output of the page leaves here, before anything is written to `report`.
  const std::optional<QJsonObject> read = Reports().Object(message);
  if (!read)
    return false;
  // Refers into `read`, which lives until the function returns.
  const QJsonObject& object = *read;
  // A missing kind, or one that is not a string, becomes an empty string, which matches neither
  // case below and refuses the message.
  const QString kind = object.value(QStringLiteral("kind")).toString();
  // These are the two kinds the relay reports. A cancel follows a "go" whose fullscreen request
  // the browser refused; the page script has by then rejected its promise, so a cancel needs no
  // answer.
  if (kind == QLatin1String("request"))
    report->kind = PictureInPictureReport::Kind::kRequest;
  else if (kind == QLatin1String("cancel"))
    report->kind = PictureInPictureReport::Kind::kCancel;
  else
    return false;
  // Qt's JSON getters do not fail: an absent or mistyped value becomes an empty string or 0. A
  // cancel carries just its kind, id and document name, so it gives an empty origin and a video of
  // 0 by 0.
  report->document = object.value(QStringLiteral("document")).toString();
  // The page script counts with `++next` from 0, so its first request has id 1. An id that is not
  // a whole number, such as 12.5, reads as 0 here, which is no id the script gives out.
  report->id = object.value(QStringLiteral("id")).toInt();
  // Taken from location.origin in the relay, not from the page's message. For an opaque origin
  // this is the text "null" and not an empty string.
  report->origin = object.value(QStringLiteral("origin")).toString();
  // The video's own pixel size, as the page script posted it, not its size in the layout. The
  // relay replaces what is not a number with 0, and JSON writes infinity as null, which also reads
  // as 0; a negative whole number passes, so users of the size must not count on it being
  // positive.
  report->video = QSize(object.value(QStringLiteral("width")).toInt(),
                        object.value(QStringLiteral("height")).toInt());
  // The relay ignores an answer that does not carry its own document name, so a request without a
  // name could not be answered.
  return !report->document.isEmpty();
}

// The name and the id together pick the request. Ids start again at 1 in every document, so after
// a navigation a late answer to the old page's request 1 would otherwise fit the new page's
// request 1; the relay compares the name and drops it. Within a document the page script drops an
// answer whose id is not that of the pending request.
QString PictureInPictureAnswerScript(const QString& document,
                                     int id,
                                     const QString& answer,
                                     QSize size) {
  // All five values go into one arg() call, which fills the markers in a single pass, so a "%3"
  // inside a text is not replaced again. The texts get their quotes from ScriptString, as the
  // template has none. Id 3, "entered" and 480 by 270 give answer("name", 3, "entered", 480, 270).
  // A default QSize, -1 by -1, is sent as 0, 0, for which the page script uses the viewport's
  // size.
  return QStringLiteral(
             "window.__reelhavenPictureInPictureRelay && "
             "window.__reelhavenPictureInPictureRelay.answer(%1, %2, %3, %4, "
             "%5);")
      .arg(ScriptString(document), QString::number(id), ScriptString(answer),
           QString::number(qMax(0, size.width())),
           QString::number(qMax(0, size.height())));
}

// The relay picks the playing video with the largest layout area: of 640 by 360 (230400) and 300
// by 200 (60000) it takes the first, and on a tie the earlier in the document. The event sent to
// that video reaches the page script's capturing listener on the window, which makes an ordinary
// request. That request passes the usual checks, so without user activation, and with no video in
// picture-in-picture yet, it is quietly rejected.
QString PictureInPictureKeyScript() {
  // The script returns nothing of use: a key press that leads to a request shows as a normal
  // request report, and one that finds no playing video leaves no trace. If the chosen video is
  // already in picture-in-picture, its request resolves at once without a report, so the key does
  // not leave the mode.
  return QStringLiteral(
      "window.__reelhavenPictureInPictureRelay && "
      "window.__reelhavenPictureInPictureRelay.key();");
}

}  // namespace cef_engine
