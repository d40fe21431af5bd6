// A page's Media Session shown on the desktop's media controls: the room
// follows the reports of its main frame (media_session.h), keeps the
// artwork drawn for it as a file, and gives both to the client's player
// (mpris_player.h), whose actions it carries back to the page.

#ifndef ENGINE_QT_MEDIA_MEDIA_SESSION_ROOM_H_
#define ENGINE_QT_MEDIA_MEDIA_SESSION_ROOM_H_

#include <QElapsedTimer>
#include <QString>

#include "engine/qt/browser/media_session.h"
#include "engine/qt/browser/page_room.h"
#include "engine/qt/media/mpris_player.h"

namespace cef_engine {

// A room of the page (page_room.h), on the UI thread. It has a
// session from the first report of media playing or paused until its
// document reports none (its media ended, was stopped or went, or the
// document itself went), the renderer ends, the browser closes or the
// page goes.
class MediaSessionRoom : public PageRoom, public MprisPlayer::Session {
  Q_OBJECT

 public:
  explicit MediaSessionRoom(CefBrowserImpl* browser);
  ~MediaSessionRoom() override;

  // MprisPlayer::Session methods:
  void Act(const QString& action, double seconds) override;

 protected:
  // PageRoom methods:
  void OnDetached() override;

 private:
  // PageObserver methods:
  void OnMediaSession(const MediaSessionReport& report) override;
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;
  void OnTitleChanged(const QString& title) override;

  void OnReport(const MediaSessionReport& report);
  // Keeps `png`, drawn from the current artwork, as the session's file.
  void KeepArtwork(const QByteArray& png);
  void DropArtwork();
  void Clear();
  // `seeked`: the position jumped since the last report.
  void Show(bool seeked = false);

  QString document_;  // The document whose session is shown; "" for none.
  MediaSessionReport state_;
  QElapsedTimer reported_;  // Since state_ came.
  QString art_path_;  // The artwork file drawn from state_.artwork, or "".
  QString art_from_;  // The address it was drawn from.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_MEDIA_SESSION_ROOM_H_
