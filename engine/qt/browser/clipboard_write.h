// How a page's script may write to the desktop's clipboard. Chromium's rule
// for document.execCommand('copy') and 'cut' (only within a user gesture in
// that frame) holds because the engine leaves
// QWebEngineSettings::JavascriptCanAccessClipboard off: on, it lets every
// frame of every window write at any time, unseen.
//
// navigator.clipboard.writeText is refused by Qt on every release the
// engine builds with: Qt 6.4 has no clipboard permission and answers by
// that same setting; from 6.8 on, writeText and readText alike are one
// permission request (QWebEnginePermission::ClipboardReadWrite), which
// the engine denies, since a yes would let the origin read too. So a
// script in the page's world writes the text as a copy the frame makes
// itself, where that copy would be allowed anyway (clipboard_write.cc).

#ifndef ENGINE_QT_BROWSER_CLIPBOARD_WRITE_H_
#define ENGINE_QT_BROWSER_CLIPBOARD_WRITE_H_

class QWebEngineProfile;

namespace cef_engine {

// Adds that script to every frame of every page of `profile`.
void InstallClipboardWriteScript(QWebEngineProfile* profile);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_CLIPBOARD_WRITE_H_
