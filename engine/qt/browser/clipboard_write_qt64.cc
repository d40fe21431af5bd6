// Clipboard writes on Qt WebEngine 6.4 to 6.7 (clipboard_write.h).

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
// Chromium 102 words "Write permission denied.") is looked at again: the
// text is written as a copy the frame makes itself, and only when that
// copy would be allowed anyway: within the frame's own user gesture
// (execCommand('copy') needs one, as the setting is off), in a document
// that has the focus and is shown. The copy event is the engine's: it is
// caught first on the window and goes no further.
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
  Clipboard.prototype.writeText = function(text) {
    return nativeWriteText.apply(this, arguments).catch(function(error) {
      if (!(error instanceof DOMException) ||
          error.name !== 'NotAllowedError' ||
          error.message !== 'Write permission denied.' || !mayCopy() ||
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
