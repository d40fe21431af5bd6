// The clipboard write script (clipboard_write.h).

#include "engine/qt/browser/clipboard_write.h"

#include <QString>

#include "engine/qt/browser/engine_script.h"

namespace cef_engine {

namespace {

// The page's world, in every frame, before the page's own scripts (which
// then see the wrapped writeText only). Chromium's own answer comes first:
// where it refuses for a reason of its own (no focus, the permissions
// policy of a frame without allow="clipboard-write", a text that is no
// string), that stands. Only Qt's refusal (the permission answer, which
// Chromium words "Write permission denied.", after "Failed to execute
// 'writeText' on 'Clipboard': " in 134) is looked at again: the
// text is written as a copy the frame makes itself, and only when that
// copy would be allowed anyway: within the frame's own user gesture
// (execCommand('copy') needs one, as the setting is off), in a document
// that has the focus and is shown. The copy event that makes is taken on
// the window as it sets out and goes no further (a listener the page put
// there before sees it first; the engine's text is written all the same).
constexpr char kScript[] = R"JS(
(function() {
  if (typeof Clipboard !== 'function' || window.__reelhavenClipboardWrite)
    return;
  Object.defineProperty(window, '__reelhavenClipboardWrite', {value: true});
  var nativeWriteText = Clipboard.prototype.writeText;
  var execCommand = Document.prototype.execCommand;
  var addListener = EventTarget.prototype.addEventListener;
  var removeListener = EventTarget.prototype.removeEventListener;
  function mayCopy() {
    return navigator.userActivation.isActive && document.hasFocus() &&
           document.visibilityState === 'visible';
  }
  function copy(text) {
    var written = false;
    function fill(event) {
      event.stopImmediatePropagation();
      event.preventDefault();
      event.clipboardData.setData('text/plain', text);
      written = true;
    }
    addListener.call(window, 'copy', fill, true);
    try {
      return execCommand.call(document, 'copy') && written;
    } finally {
      removeListener.call(window, 'copy', fill, true);
    }
  }
  Clipboard.prototype.writeText = function writeText(text) {
    return nativeWriteText.apply(this, arguments).catch(function(error) {
      if (!(error instanceof DOMException) ||
          error.name !== 'NotAllowedError' ||
          !/(^|: )Write permission denied\.$/.test(error.message) ||
          !mayCopy() ||
          !copy(String(text)))
        throw error;
    });
  };
})();
)JS";

}  // namespace

void InstallClipboardWriteScript(QWebEngineProfile* profile) {
  AddEngineScript(profile, QStringLiteral("reelhaven-clipboard-write"),
                  QWebEngineScript::MainWorld, true,
                  QString::fromUtf8(kScript));
}

}  // namespace cef_engine
