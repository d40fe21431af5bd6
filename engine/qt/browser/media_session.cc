// The Media Session scripts and their reports (media_session.h). Over 300
// lines: the two scripts are most of it, kept beside the reading of what
// they report.

#include "engine/qt/browser/media_session.h"

#include <cmath>
#include <optional>

#include <QJsonArray>
#include <QJsonObject>

#include "engine/qt/browser/engine_script.h"
#include "engine/qt/core/engine_reports.h"

namespace cef_engine {

namespace {

// Checked for in every console message of a page: made once.
const ReportKind& Reports() {
  // One object serves both directions: InstallMediaSessionScripts() writes its prefix into the
  // relay script, and ParseMediaSessionReport() checks messages against it. Were the two to use
  // different kinds, the script's reports would no longer be recognised.
  static const ReportKind kind(u"media-session");
  return kind;
}

// A drawn artwork is at most 256x256 pixels: far less as a PNG.
constexpr qsizetype kMaxArtworkPng = 1024 * 1024;

// The page's world, main frame. It keeps the handlers the page sets
// (Chromium's own setActionHandler still runs first and throws for an
// action it does not know), and says, once per task, that the handled
// actions or the metadata changed; the isolated world reads the metadata
// itself. The position state the page sets (setPositionState) goes with
// that message, timed on the document's clock, which both worlds share.
// An action posted by the isolated world runs the page's handler with the
// details Chromium gives it.
constexpr char kPageScript[] = R"JS(
(function() {
  if (typeof MediaSession !== 'function' || window.__reelhavenMediaSession)
    return;
  window.__reelhavenMediaSession = true;
  var handlers = new Map();
  var queued = false;
  var position = null;
  var positionSerial = 0;
  function changed() {
    if (queued)
      return;
    queued = true;
    Promise.resolve().then(function() {
      queued = false;
      window.postMessage({reelhavenMediaSession: true, kind: 'changed',
                          actions: Array.from(handlers.keys()),
                          position: position, positionSerial: positionSerial},
                         '*');
    });
  }
  var session = MediaSession.prototype;
  var nativeSetPositionState = session.setPositionState;
  if (typeof nativeSetPositionState === 'function') {
    // Chromium's own checks the state first and throws for a wrong one.
    session.setPositionState = function(state) {
      var result = nativeSetPositionState.apply(this, arguments);
      position = state && state.duration !== undefined ?
          {duration: Number(state.duration),
           rate: state.playbackRate === undefined ? 1 :
                 Number(state.playbackRate),
           position: state.position === undefined ? 0 :
                     Number(state.position),
           at: performance.now()} : null;
      ++positionSerial;
      changed();
      return result;
    };
  }
  var nativeSetActionHandler = session.setActionHandler;
  session.setActionHandler = function(action, handler) {
    var result = nativeSetActionHandler.apply(this, arguments);
    if (handler === null || handler === undefined)
      handlers.delete(String(action));
    else
      handlers.set(String(action), handler);
    changed();
    return result;
  };
  function watchSetter(prototype, name) {
    var d = Object.getOwnPropertyDescriptor(prototype, name);
    if (!d || !d.set)
      return;
    Object.defineProperty(prototype, name, {
      configurable: true, enumerable: d.enumerable, get: d.get,
      set: function(value) { d.set.call(this, value); changed(); }
    });
  }
  watchSetter(session, 'metadata');
  if (typeof MediaMetadata === 'function') {
    ['title', 'artist', 'album', 'artwork'].forEach(function(name) {
      watchSetter(MediaMetadata.prototype, name);
    });
  }
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (event.source !== window || !m || m.reelhavenMediaSession !== true ||
        m.kind !== 'action')
      return;
    var handler = handlers.get(m.action);
    if (typeof handler !== 'function')
      return;
    var details = {action: m.action};
    var seconds = typeof m.seconds === 'number' && isFinite(m.seconds) ?
        m.seconds : 0;
    if (m.action === 'seekto') {
      details.seekTime = seconds;
      details.fastSeek = false;
    } else if (m.action === 'seekforward' || m.action === 'seekbackward') {
      details.seekOffset = seconds;
    }
    handler.call(navigator.mediaSession, details);
  });
})();
)JS";

// The engine's isolated world of the main frame. Media events do not
// bubble, so they are caught on their way down. An element joins the
// session when it starts playing and leaves it when it ends, is emptied,
// fails or leaves the document, or on the engine's "stop"; one shorter
// than five seconds is in no session (Chromium's rule). A document going
// away (pagehide) reports that it has none. The position is the one the
// page set (setPositionState), carried on at its rate while the media
// plays, else the element's own; a seek (the element's, or a position the
// page sets anew) is reported as such. The artwork's images (http,
// https, data and blob addresses only) are tried in turn: fetched as the
// page would fetch them (its origin, credentials rule and CORS), read up
// to 8 MiB, decoded here and drawn into a PNG; a fetch overtaken by other
// artwork reports nothing.
constexpr char kRelayScript[] = R"JS(
(function() {
  if (window !== top || window.__reelhavenMediaSessionAction)
    return;
  var prefix = '%1';
  var name = Math.random().toString(36).slice(2) +
             Math.random().toString(36).slice(2);
  var elements = new Set();
  var actions = [];
  var positionState = null;
  var positionSerial = 0;
  var seeks = 0;
  var seeksReported = 0;
  var gone = false;
  var last = '';
  var artwork = '';
  var scheduled = false;
  var MAX_BYTES = 8 * 1024 * 1024;
  var SIDE = 256;
  function report(message) {
    message.document = name;
    console.log(prefix + JSON.stringify(message));
  }
  function lasting(el) {
    return !(el.duration < 5);
  }
  function collect() {
    var playing = null, paused = null;
    elements.forEach(function(el) {
      if (gone || !el.isConnected || el.ended || el.error ||
          (!el.currentSrc && !el.srcObject)) {
        elements.delete(el);
        return;
      }
      if (!lasting(el))
        return;
      if (!el.paused)
        playing = playing || el;
      else
        paused = paused || el;
    });
    var current = playing || paused;
    var s = {
      element: current,
      state: playing ? 'playing' : paused ? 'paused' : 'none',
      position: current ? current.currentTime || 0 : 0,
      duration: current && isFinite(current.duration) ? current.duration : -1
    };
    var p = positionState;
    if (current && p) {
      var at = p.position;
      if (playing)
        at += (performance.now() - p.at) / 1000 * p.rate;
      s.duration = isFinite(p.duration) ? p.duration : -1;
      s.position = Math.max(0, s.duration >= 0 ? Math.min(at, s.duration) : at);
    }
    return s;
  }
  // A position state as the page's world passed it on, or null.
  function readPositionState(p) {
    if (!p || typeof p !== 'object')
      return null;
    var state = {duration: Number(p.duration), rate: Number(p.rate),
                 position: Number(p.position), at: Number(p.at)};
    if (!(state.duration >= 0) || !isFinite(state.rate) ||
        !(state.position >= 0) || !isFinite(state.at))
      return null;
    return state;
  }
  // The artwork's addresses in the order they are tried: the largest of
  // at most 512 pixels first, then the smallest of more, then those of no
  // size, as the page listed them.
  function artworkOrder(images) {
    var listed = [];
    Array.prototype.forEach.call(images || [], function(image, index) {
      var src = String(image.src || '');
      if (!/^(https?|data|blob):/i.test(src))
        return;
      var size = 0;
      String(image.sizes || '').split(/\s+/).forEach(function(s) {
        var m = /^(\d+)[xX](\d+)$/.exec(s);
        if (m)
          size = Math.max(size, Math.min(+m[1], +m[2]));
      });
      listed.push({src: src, rank: !size ? [2, index] :
                   size <= 512 ? [0, -size] : [1, size]});
    });
    listed.sort(function(a, b) {
      return a.rank[0] - b.rank[0] || a.rank[1] - b.rank[1];
    });
    return listed.map(function(image) { return image.src; });
  }
  function metadata() {
    var m = navigator.mediaSession && navigator.mediaSession.metadata;
    if (!m)
      return {title: '', artist: '', album: '', artwork: ''};
    return {title: String(m.title || ''), artist: String(m.artist || ''),
            album: String(m.album || ''),
            artwork: artworkOrder(m.artwork).join('\n')};
  }
  function readCapped(response) {
    if (!response.ok || !response.body)
      throw new Error('no artwork');
    var reader = response.body.getReader();
    var chunks = [];
    var total = 0;
    function pump() {
      return reader.read().then(function(r) {
        if (r.done)
          return new Blob(chunks);
        total += r.value.length;
        if (total > MAX_BYTES) {
          reader.cancel();
          throw new Error('artwork too large');
        }
        chunks.push(r.value);
        return pump();
      });
    }
    return pump();
  }
  function draw(src) {
    return fetch(src, {credentials: 'same-origin'}).then(readCapped)
      .then(function(blob) { return createImageBitmap(blob); })
      .then(function(bitmap) {
        var scale = Math.min(1, SIDE / Math.max(bitmap.width, bitmap.height));
        var w = Math.max(1, Math.round(bitmap.width * scale));
        var h = Math.max(1, Math.round(bitmap.height * scale));
        var canvas = new OffscreenCanvas(w, h);
        canvas.getContext('2d').drawImage(bitmap, 0, 0, w, h);
        return canvas.convertToBlob({type: 'image/png'});
      })
      .then(function(png) {
        return new Promise(function(resolve, reject) {
          var reader = new FileReader();
          reader.onload = function() {
            resolve(String(reader.result).replace(/^[^,]*,/, ''));
          };
          reader.onerror = reject;
          reader.readAsDataURL(png);
        });
      });
  }
  // Each address in turn until one gives a picture.
  function fetchArtwork(list) {
    var sources = list.split('\n');
    function next(i) {
      if (artwork !== list)
        return;
      if (i >= sources.length) {
        report({kind: 'artwork', artwork: list, png: ''});
        return;
      }
      draw(sources[i]).then(function(png) {
        if (artwork === list)
          report({kind: 'artwork', artwork: list, png: png});
      }, function() { next(i + 1); });
    }
    next(0);
  }
  function update() {
    var s = collect();
    var meta = s.state === 'none' ?
        {title: '', artist: '', album: '', artwork: ''} : metadata();
    var key = JSON.stringify([s.state, s.duration, meta, actions,
                              positionSerial, seeks]);
    if (key === last)
      return;
    last = key;
    var seeked = seeks !== seeksReported;
    seeksReported = seeks;
    report({kind: 'state', state: s.state, title: meta.title,
            artist: meta.artist, album: meta.album, artwork: meta.artwork,
            actions: actions, position: s.position, duration: s.duration,
            seeked: seeked});
    if (meta.artwork !== artwork) {
      artwork = meta.artwork;
      if (artwork)
        fetchArtwork(artwork);
    }
  }
  function schedule() {
    if (scheduled)
      return;
    scheduled = true;
    setTimeout(function() {
      scheduled = false;
      update();
    }, 0);
  }
  var EVENTS = ['play', 'playing', 'pause', 'ended', 'emptied', 'abort',
                'error', 'durationchange', 'loadedmetadata', 'seeked'];
  EVENTS.forEach(function(type) {
    window.addEventListener(type, function(event) {
      var el = event.target;
      if (type === 'seeked' && elements.has(el) && !positionState)
        ++seeks;
      if ((type === 'play' || type === 'playing') &&
          el instanceof HTMLMediaElement && !elements.has(el)) {
        elements.add(el);
        // Heard on the element too: once out of the document (paused
        // then), its events no longer pass the window.
        EVENTS.forEach(function(t) { el.addEventListener(t, schedule); });
      }
      schedule();
    }, true);
  });
  window.addEventListener('message', function(event) {
    var m = event.data;
    if (event.source !== window || !m || m.reelhavenMediaSession !== true ||
        m.kind !== 'changed' || !Array.isArray(m.actions))
      return;
    actions = m.actions.filter(function(a) {
      return typeof a === 'string';
    }).slice(0, 32);
    if (m.positionSerial !== positionSerial) {
      positionSerial = m.positionSerial;
      var before = collect();
      var p = readPositionState(m.position);
      // A position the page sets anew, away from where its media was
      // heading, is a seek.
      if (p && before.element &&
          Math.abs(p.position - before.position) > 1)
        ++seeks;
      positionState = p;
    }
    schedule();
  });
  window.addEventListener('pagehide', function() {
    gone = true;
    update();
  }, true);
  window.addEventListener('pageshow', function() {
    gone = false;
    schedule();
  }, true);
  window.__reelhavenMediaSessionAction = function(document, action,
                                                  seconds) {
    if (document !== name)
      return;
    if (actions.indexOf(action) >= 0) {
      window.postMessage({reelhavenMediaSession: true, kind: 'action',
                          action: action, seconds: seconds}, '*');
      return;
    }
    if (/^seek(to|forward|backward)$/.test(action)) {
      // The element itself, where the page handles no seeking.
      var el = collect().element;
      if (!el)
        return;
      var to = action === 'seekto' ? seconds :
               el.currentTime + (action === 'seekforward' ? seconds : -seconds);
      if (isFinite(el.duration))
        to = Math.min(to, el.duration);
      el.currentTime = Math.max(0, to);
      return;
    }
    elements.forEach(function(el) {
      if (action === 'play' && lasting(el))
        el.play().catch(function() {});
      else if (action === 'pause' || action === 'stop')
        el.pause();
    });
    if (action === 'stop')
      elements.clear();
    schedule();
  };
})();
)JS";

// The names are the three that collect() in the relay script gives: "playing" if any element in
// the session plays, else "paused" if one is paused, else "none". Anything else, a missing field
// included, also ends as kNone.
MediaSessionReport::State StateFromName(const QString& name) {
  if (name == QLatin1String("playing"))
    return MediaSessionReport::State::kPlaying;
  if (name == QLatin1String("paused"))
    return MediaSessionReport::State::kPaused;
  return MediaSessionReport::State::kNone;
}

}  // namespace

// The two scripts work as a pair, since neither world sees the other's JavaScript objects; they
// talk through window.postMessage. When the page calls setActionHandler('play', f), the page
// script keeps f and posts 'changed' with the action names; the relay script then collects state
// and metadata and logs a report if anything but the running position differs from the last one.
// An action goes the other way: the relay posts 'action', and the page script calls f.
void InstallMediaSessionScripts(QWebEngineProfile* profile) {
  // This one has to be in the page's world: it replaces methods and setters on
  // MediaSession.prototype, and replacements made in an isolated world would not be the ones the
  // page calls. It gets no report prefix, as it never logs; what it knows reaches the engine
  // through the relay alone.
  AddEngineScript(profile, QStringLiteral("reelhaven-media-session"),
                  QWebEngineScript::MainWorld, false,
                  QString::fromUtf8(kPageScript));
  // The prefix goes only into the isolated world, where the page's scripts cannot read it from the
  // relay's variables. It lands between single quotes unescaped, so it must hold no quote or
  // backslash. arg() replaces every %1 in the source, so the script must not use that sequence for
  // anything else.
  AddEngineScript(profile, QStringLiteral("reelhaven-media-session-relay"),
                  QWebEngineScript::ApplicationWorld, false,
                  QString::fromUtf8(kRelayScript).arg(Reports().prefix()));
}

// Reads one console message into `report`. Both kinds set the document and the artwork list;
// beyond that each fills only its own fields, so a state report leaves `png` as it was and an
// artwork report leaves title, actions and position. An unknown kind returns false after some
// fields are already written, so the content counts only when the result is true.
bool ParseMediaSessionReport(const QString& message,
                             MediaSessionReport* report) {
  const std::optional<QJsonObject> read = Reports().Object(message);
  // A message that is no report of this kind leaves `report` untouched.
  if (!read)
    return false;
  const QJsonObject& object = *read;
  const QString kind = object.value(QStringLiteral("kind")).toString();
  // A random name the relay makes once per document. MediaSessionActionScript() sends it back, and
  // the relay ignores a call with another name, so an action meant for a page that has since been
  // replaced does not reach its successor.
  report->document = object.value(QStringLiteral("document")).toString();
  // The addresses joined by newlines, in the order they are tried. Images of 96, 512 and 1024
  // pixels are listed as 512, 96, 1024: the largest up to 512 first, then smaller ones, then those
  // above. Both kinds carry the same string, so a picture that arrives later can be matched to the
  // state it belongs to.
  report->artwork = object.value(QStringLiteral("artwork")).toString();
  if (kind == QLatin1String("artwork")) {
    report->kind = MediaSessionReport::Kind::kArtwork;
    // The relay has already cut off the data URL's header, so this is base64 alone. It sends an
    // empty string when no address gave a picture, which decodes to an empty array.
    report->png = QByteArray::fromBase64(
        object.value(QStringLiteral("png")).toString().toLatin1());
    // At 256x256 with four bytes a pixel, the raw picture is 262144 bytes, a quarter of the limit.
    // A larger one is dropped but the report still counts, and reads like artwork that could not
    // be loaded.
    if (report->png.size() > kMaxArtworkPng)
      report->png.clear();
    // Without a name, the report could not be tied to a document, nor an action sent back to it.
    return !report->document.isEmpty();
  }
  if (kind != QLatin1String("state"))
    return false;
  report->kind = MediaSessionReport::Kind::kState;
  report->state =
      StateFromName(object.value(QStringLiteral("state")).toString());
  // All three are empty when the state is none, as the relay then leaves out the metadata even if
  // the page still has some set.
  report->title = object.value(QStringLiteral("title")).toString();
  report->artist = object.value(QStringLiteral("artist")).toString();
  report->album = object.value(QStringLiteral("album")).toString();
  // The caller may pass the same report again; without this the names would pile up from one
  // message to the next.
  report->actions.clear();
  // These are the actions the page handles itself, at most 32 as the relay cuts the list. Others
  // may still work, since the relay applies play, pause, stop and seeking to the elements
  // directly.
  for (const QJsonValue& action :
       object.value(QStringLiteral("actions")).toArray())
    report->actions.append(action.toString());
  // The position in seconds at the moment of the report. Its running on causes no new report, so a
  // reader has to carry it forward while the state is playing. If the page set position 60 at rate
  // 1.5 and the report is made 10 seconds later, it says 60 + 10 * 1.5 = 75.
  report->position = object.value(QStringLiteral("position")).toDouble();
  // -1 means no known end. The relay sends it for an endless stream, as JSON has no infinity, and
  // the default gives a missing field the same meaning.
  report->duration = object.value(QStringLiteral("duration")).toDouble(-1);
  // True if a seek was counted since the last state report. With media expected at 75, a page that
  // sets 120 is 45 seconds off and counts as a seek; one that sets 75.4 is within the one second
  // allowed and does not.
  report->seeked = object.value(QStringLiteral("seeked")).toBool();
  return !report->document.isEmpty();
}

// Gives the source of a call to the function the relay script defines, so it must run in the main
// frame's ApplicationWorld; the page's world has no such function. There an action the page
// handles goes to its handler. Otherwise a seek moves the current element, kept within its length:
// 10 seconds forward from 50 in a medium of 55 ends at 55. Play, pause and stop go to the elements
// of the session.
QString MediaSessionActionScript(const QString& document,
                                 const QString& action,
                                 double seconds) {
  // QString::number() would write these as "inf" or "nan", which JavaScript reads as unknown
  // names, and the call would throw.
  if (!std::isfinite(seconds))
    seconds = 0;
  // The test before the call makes it do nothing in a document where the relay has not run. The
  // placeholders stand without quotes, so ScriptString() has to supply whole literals. The
  // three-argument arg() fills them in one pass, so a "%2" inside the document name stays as it
  // is. Seventeen digits bring a double back exactly: 0.1 is written 0.10000000000000001 and reads
  // as the same value.
  return QStringLiteral(
             "window.__reelhavenMediaSessionAction && "
             "window.__reelhavenMediaSessionAction(%1, %2, %3);")
      .arg(ScriptString(document), ScriptString(action),
           QString::number(seconds, 'g', 17));
}

}  // namespace cef_engine
