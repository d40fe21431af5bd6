// Answers a page's requests for new windows (window.open, target=_blank).

#ifndef ENGINE_QT_NEW_WINDOW_OPENER_H_
#define ENGINE_QT_NEW_WINDOW_OPENER_H_

class CefBrowserImpl;
class QWebEngineNewWindowRequest;

namespace cef_engine {

// Every window a page opens becomes a popup browser of the opener's client.
// Served from QWebEnginePage::newWindowRequested rather than createWindow:
// the request names the URL the window starts on, and Qt has put the new
// contents into the popup's page by the time openIn returns, still inside
// Chromium's own handling of the new window, so that a blank popup can be
// made safe (BlankPopupPrimer) before anything shows it. UI thread only.
class NewWindowOpener {
 public:
  // `opener` is the browser whose page asked; null once it has closed, and
  // then the request goes unanswered (Qt drops the new contents).
  static void Open(CefBrowserImpl* opener,
                   QWebEngineNewWindowRequest& request);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_NEW_WINDOW_OPENER_H_
