// Who may start a download without the user's click: the profile's
// download manager asks its gate about each request before anything of it
// shows, and the gate (automatic_downloads.h)
// answers from the user's input, the frames and the user's earlier answers.

#ifndef ENGINE_QT_DOWNLOADS_DOWNLOAD_GATE_H_
#define ENGINE_QT_DOWNLOADS_DOWNLOAD_GATE_H_

#include <QString>

class CefBrowserImpl;
class QUrl;
class QWidget;

namespace cef_engine {

class DownloadItemQt;

// UI thread only.
class DownloadGate {
 public:
  enum class Verdict {
    kAllow,   // On to the client and the Save As dialog.
    kRefuse,  // Cancelled before anything shows.
    kAsk,     // Held until the user answers (Ask).
  };

  virtual ~DownloadGate() = default;

  // Judges the download of `url` that `browser`'s page started, inside
  // Qt's request, and sets `asker` to the origin named as the one that
  // asked ("http://host:port"; "" for nobody known).
  virtual Verdict Judge(CefBrowserImpl* browser,
                        const QUrl& url,
                        QString* asker) = 0;

  // For a kAsk verdict: `item` waits (DownloadItemQt::kGated) until the
  // user answers the question about `asker` shown beside `window`, and is
  // then told the answer (DownloadItemQt::GateAnswered).
  virtual void Ask(const QString& asker,
                   DownloadItemQt* item,
                   QWidget* window) = 0;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_DOWNLOAD_GATE_H_
