// Clipboard writes on Qt WebEngine 6.8 and later (clipboard_write.h):
// writeText arrives as a permission request, answered with the others.

#include "engine/qt/browser/clipboard_write.h"

namespace cef_engine {

void InstallClipboardWriteScript(QWebEngineProfile*) {}

}  // namespace cef_engine
