// Downloads a page starts without the user's click, as Chromium limits
// them: the first goes on, further ones wait for the user's answer to one
// question per site, and a frame of another site gets none at all.

#ifndef ENGINE_QT_DOWNLOADS_AUTOMATIC_DOWNLOADS_H_
#define ENGINE_QT_DOWNLOADS_AUTOMATIC_DOWNLOADS_H_

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "engine/qt/downloads/download_gate.h"

class QMessageBox;

namespace cef_engine {

// The profile's download gate (download_gate.h). Who asked for a download
// is not said by Qt (6.4 and 6.10 alike): it is put down to
// - the page's own origin when the main frame's last navigation went to
//   the download's address (a link, a form, a script's location in the
//   main frame; Chromium lets no frame of another site navigate the main
//   frame without that frame's click), or to the origin of the frame the
//   click went to when that is another site's frame;
// - else the origin of the address itself (a frame's own navigation, an
//   <a download> of its own origin, a blob: of its origin); nobody known
//   for an address with no origin (data:), unless the user clicked.
// A click or key in the window counts for the page's own origin, and for
// another origin only when it went to a frame of that origin
// (gesture_origin.h). Then, per origin and for the whole run:
// - without a click, another site's download (or nobody known's) is
//   refused: nothing shows;
// - each click lets one download go on to the Save As dialog, and so does
//   an origin's first download without one;
// - any further one asks "<origin> wants to download several files" once
//   (downloads that come meanwhile wait for the same answer); Allow lets
//   them and later ones go on, Block (or Escape) refuses them and later
//   ones; a click still lets its own download through. The box gone
//   unanswered (with its window) refuses the waiting ones and keeps no
//   answer.
//
// A child of the profile's DownloadManager. UI thread only.
class AutomaticDownloads : public QObject, public DownloadGate {
  Q_OBJECT

 public:
  explicit AutomaticDownloads(QObject* parent);
  ~AutomaticDownloads() override;

  // The caption of the question about `origin`.
  static QString CaptionFor(const QString& origin);

  // DownloadGate methods:
  Verdict Judge(CefBrowserImpl* browser,
                const QUrl& url,
                QString* asker) override;
  void Ask(const QString& asker,
           DownloadItemQt* item,
           QWidget* window) override;

 private:
  enum class Answer { kNone, kAllow, kBlock };

  struct Site {
    bool free_download = true;  // The next download needs no answer.
    qint64 last_gesture = -1;   // The input that last gave one free.
    Answer answer = Answer::kNone;
    QPointer<QMessageBox> box;                // The question, while it is up.
    QList<QPointer<DownloadItemQt>> waiting;  // Held for the answer.
  };

  // Lets the downloads waiting for `origin` go on or cancels them; with
  // `keep`, later ones get the same answer.
  void Answered(const QString& origin, bool allowed, bool keep);

  QHash<QString, Site> sites_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_DOWNLOADS_AUTOMATIC_DOWNLOADS_H_
