// How a page's script may write to the desktop's clipboard, on each Qt
// release. Chromium's rule for document.execCommand('copy') and 'cut' (only
// within a user gesture in that frame) holds on every release because the
// engine leaves QWebEngineSettings::JavascriptCanAccessClipboard off: on,
// it lets every frame of every window write at any time, unseen.
// navigator.clipboard.writeText is another matter per release: Qt 6.8 and
// later put it to the page's permission requests (the engine answers them
// in builtin/permission_prompt_qt.cc); Qt 6.4 has no clipboard permission
// and answers it by that same setting, so without help it is always
// refused there. CMake builds one of clipboard_write_qt64.cc and
// clipboard_write_qt68.cc.

#ifndef ENGINE_QT_BROWSER_CLIPBOARD_WRITE_H_
#define ENGINE_QT_BROWSER_CLIPBOARD_WRITE_H_

class QWebEngineProfile;

namespace cef_engine {

// On Qt 6.4, adds to every frame of every page of `profile` a script that
// lets writeText, refused by Qt, write what a copy the frame makes itself
// within its own gesture could write; nothing on later releases.
void InstallClipboardWriteScript(QWebEngineProfile* profile);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_CLIPBOARD_WRITE_H_
