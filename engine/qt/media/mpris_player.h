// The client's one player on the desktop's media controls: the MPRIS
// interfaces (org.mpris.MediaPlayer2 and .Player) at
// /org/mpris/MediaPlayer2 on the session bus, under the name
// org.mpris.MediaPlayer2.reelhaven.instance<pid>.
//
// It shows one page's Media Session (media_session_room.h) and carries the
// desktop's Play, Pause, PlayPause, Stop, Next, Previous, Seek and
// SetPosition back to it; Position follows the session's reports, and
// Seeked says when the page's position jumped (a seek from anywhere). It
// is on the bus while some page has a session (media that played and has
// neither ended nor gone), and shows the page that started playing last,
// else the one paused last; when the last session ends it says "Stopped"
// and leaves the bus. The bus drops its name with the connection, however
// the process ends. Chromium's own player is off (settings.cc): it cannot
// name the desktop entry.

#ifndef ENGINE_QT_MEDIA_MPRIS_PLAYER_H_
#define ENGINE_QT_MEDIA_MPRIS_PLAYER_H_

#include <cstdint>
#include <memory>
#include <vector>

#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QTemporaryDir;

namespace cef_engine {

// One per process, made on first use as a child of the application
// object; UI thread only.
class MprisPlayer : public QDBusVirtualObject {
  Q_OBJECT

 public:
  // A page's session as the player sees it.
  class Session {
   public:
    // Carries out Media Session action `action` in the page; `seconds` is
    // a seek's time ("seekto") or offset ("seekforward", "seekbackward").
    virtual void Act(const QString& action, double seconds) = 0;

   protected:
    virtual ~Session() = default;
  };

  // What a session shows.
  struct Track {
    bool playing = false;  // Else paused.
    QString title;
    QString artist;
    QString album;
    QString art_path;     // A PNG file of the player's folder, or "".
    QStringList actions;  // The actions the page has handlers for.
    int64_t position_us = 0;
    int64_t length_us = -1;  // < 0: not known.
    QElapsedTimer reported;  // Since `position_us` was read.
  };

  ~MprisPlayer() override;

  // The process's player; null without an application object.
  static MprisPlayer* Get();

  // `session` has a session showing `track` now; it may become the one
  // shown. `seeked`: its position jumped, which the desktop hears of when
  // it is the one shown.
  void Update(Session* session, const Track& track, bool seeked);
  // `session` has none any more. Every session calls this before it goes.
  void Remove(Session* session);

  // A folder of the process's own (mode 0700, removed with the player)
  // for the artwork files the desktop reads; "" when none could be made.
  QString ArtworkFolder();

  // QDBusVirtualObject methods:
  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message,
                     const QDBusConnection& connection) override;

 private:
  struct Entry {
    Session* session;  // Weak: removed (Remove) before it goes.
    Track track;
    uint64_t order;  // When it last started playing, or came.
  };

  explicit MprisPlayer(QObject* parent);

  const Entry* Current() const;
  // Puts the player on the bus, announces what changed, or takes it off,
  // as the sessions now ask.
  void Announce();
  QVariantMap RootProperties() const;
  // Every property of .Player but Position, which is never announced.
  QVariantMap PlayerProperties() const;
  // The shown session's position in microseconds, carried on while it
  // plays; 0 without one.
  qlonglong Position() const;
  // The shown track's id (mpris:trackid); "" without one.
  QString TrackId() const;
  bool CanSeek() const;
  void Act(const QString& member);
  // Seek(offset) and SetPosition(track, position), as MPRIS has them:
  // before the start is the start; past the end is Next where the page has
  // a next track, else nothing; SetPosition of another track (a stale
  // one), or outside the track, does nothing.
  void Seek(qlonglong offset_us);
  void SetPosition(const QString& track_id, qlonglong position_us);

  std::vector<Entry> entries_;
  uint64_t next_order_ = 0;
  // The track id, new with each session shown or metadata it shows.
  uint64_t track_number_ = 0;
  QString track_key_;
  QVariantMap announced_;  // PlayerProperties() as the desktop last heard.
  bool published_ = false;
  std::unique_ptr<QTemporaryDir> artwork_folder_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_MPRIS_PLAYER_H_
