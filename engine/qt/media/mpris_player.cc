// The client's MPRIS player on the session bus (mpris_player.h). Over 300
// lines: both MPRIS interfaces, their description and their properties
// answered in one place.

#include "engine/qt/media/mpris_player.h"

#include <unistd.h>

#include <algorithm>

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "engine/qt/core/ui_thread.h"

namespace cef_engine {

namespace {

// Presents the pages' media sessions to the desktop as one player on the session bus. Sessions
// report through Update and Remove into entries_; Announce then picks the one to show with
// Current, publishes the object and bus name when the first session arrives, signals the
// properties that changed, and withdraws both when the last one goes. Calls from the desktop come
// in through handleMessage, which answers property reads from the same state and passes controls
// to the current session's Act. A control changes nothing here by itself: the shown state moves
// when the page reports again through Update.
constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRoot[] = "org.mpris.MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";
constexpr char kProperties[] = "org.freedesktop.DBus.Properties";

// Media controls find players by the "org.mpris.MediaPlayer2." prefix; the pid keeps two running
// processes from asking for the same name, so process 4242 ends in "instance4242".
QString BusName() {
  return QStringLiteral("org.mpris.MediaPlayer2.reelhaven.instance%1")
      .arg(getpid());
}

// Asks the bus daemon, without waiting for its answer: the name is the
// process's alone (its pid), and a bus that does not answer must not hold
// the page up.
void CallBus(const QString& method, const QVariantList& arguments) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"),
      QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), method);
  call.setArguments(arguments);
  QDBusConnection::sessionBus().send(call);
}

// Has to agree with the code below by hand: the properties with RootProperties and
// PlayerProperties (Position is added in handleMessage), the methods with the members
// handleMessage accepts.
constexpr char kIntrospection[] = R"XML(
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="DesktopEntry" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg name="Offset" type="x" direction="in"/></method>
    <method name="SetPosition">
      <arg name="TrackId" type="o" direction="in"/>
      <arg name="Position" type="x" direction="in"/>
    </method>
    <method name="OpenUri"><arg name="Uri" type="s" direction="in"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="read"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="read"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
)XML";

}  // namespace

MprisPlayer::MprisPlayer(QObject* parent) : QDBusVirtualObject(parent) {}

MprisPlayer::~MprisPlayer() = default;

// The application owns the player, and the QPointer turns null once it is deleted. Without an
// application this returns null, which callers have to check, as a session may be removed late in
// shutdown.
MprisPlayer* MprisPlayer::Get() {
  static QPointer<MprisPlayer> player;
  if (!player && QCoreApplication::instance())
    player = new MprisPlayer(QCoreApplication::instance());
  return player;
}

// Made on first use and removed with the player, by QTemporaryDir's default. A folder that could
// not be made is not tried again: artwork_folder_ stays set but invalid, and each later call
// returns an empty string.
QString MprisPlayer::ArtworkFolder() {
  if (!artwork_folder_) {
    QString base =
        QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
      base = QDir::tempPath();
    artwork_folder_ = std::make_unique<QTemporaryDir>(
        base + QStringLiteral("/reelhaven-artwork-XXXXXX"));
  }
  return artwork_folder_->isValid() ? artwork_folder_->path() : QString();
}

// Adds or refreshes the entry of `session`. Only the pointer is kept, so a session has to call
// Remove before it is destroyed.
void MprisPlayer::Update(Session* session, const Track& track, bool seeked) {
  auto it =
      std::find_if(entries_.begin(), entries_.end(),
                   [session](const Entry& e) { return e.session == session; });
  if (it == entries_.end()) {
    entries_.push_back(Entry{session, track, ++next_order_});
  } else {
    // Only the change from paused to playing makes a session the newest. Repeated reports while it
    // plays leave the order alone, so two playing pages do not take the controls from each other
    // with each report.
    if (track.playing && !it->track.playing)
      it->order = ++next_order_;
    it->track = track;
  }
  Announce();
  const Entry* current = Current();
  // Sent after Announce, so that a client has the new metadata before the new position. A jump in
  // a session that is not the one shown stays silent, since Position() speaks for the current one.
  if (seeked && published_ && current && current->session == session) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QString::fromLatin1(kPlayer),
        QStringLiteral("Seeked"));
    signal << Position();
    QDBusConnection::sessionBus().send(signal);
  }
}

// Removing a session that has no entry does nothing. The entry goes before Announce runs, so the
// leaving session can no longer be picked as current.
void MprisPlayer::Remove(Session* session) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(),
                   [session](const Entry& e) { return e.session == session; });
  if (it == entries_.end())
    return;
  entries_.erase(it);
  Announce();
}

// Playing beats paused, and among equals the higher order wins. With A playing (order 1) and B
// paused (order 2), A is current; once A pauses too, B is. The pointer goes into entries_ and
// holds only until that list changes.
const MprisPlayer::Entry* MprisPlayer::Current() const {
  const Entry* current = nullptr;
  for (const Entry& entry : entries_) {
    if (!current || entry.track.playing > current->track.playing ||
        (entry.track.playing == current->track.playing &&
         entry.order > current->order))
      current = &entry;
  }
  return current;
}

// Brings the bus in line with entries_, and has to run after each change to it. Without a bus
// connection it returns early and the entries wait for a later call.
void MprisPlayer::Announce() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected())
    return;
  const Entry* current = Current();
  if (current) {
    // What makes a track: the session and its three texts. Artwork, position or play state may
    // change without a new track id. The line breaks keep the fields apart, so that title "ab"
    // with artist "c" differs from "a" with "bc".
    const QString key =
        QString::number(reinterpret_cast<quintptr>(current->session)) + u'\n' +
        current->track.title + u'\n' + current->track.artist + u'\n' +
        current->track.album;
    if (key != track_key_) {
      track_key_ = key;
      // Has to come before PlayerProperties is called below, which puts this number into the
      // metadata through TrackId.
      ++track_number_;
    }
  }
  if (!current && !published_)
    return;
  if (current && !published_) {
    // The object is registered before the name is asked for, so that a client that sees the name
    // appear finds something behind it. If registering fails, published_ stays false and the next
    // call tries again.
    published_ = bus.registerVirtualObject(QString::fromLatin1(kPath), this);
    if (!published_)
      return;
    // The flags have to be unsigned, as the bus daemon expects a "u" argument and a plain int
    // would go out as "i". The answer is not read, so published_ speaks for the object only, not
    // for the name.
    CallBus(QStringLiteral("RequestName"),
            {BusName(), 4u /* DBUS_NAME_FLAG_DO_NOT_QUEUE */});
    announced_ = PlayerProperties();
    return;
  }
  const QVariantMap now = PlayerProperties();
  QVariantMap changed;
  // Walking `now` alone is enough, because PlayerProperties returns the same keys whether or not
  // there is a session. Metadata is one value here: when one of its fields changes, the whole map
  // is sent.
  for (auto it = now.begin(); it != now.end(); ++it) {
    if (announced_.value(it.key()) != it.value())
      changed.insert(it.key(), it.value());
  }
  announced_ = now;
  if (!changed.isEmpty()) {
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QString::fromLatin1(kProperties),
        QStringLiteral("PropertiesChanged"));
    // The last argument lists properties that changed without their new value being sent; it is
    // empty because `changed` carries the values.
    signal << QString::fromLatin1(kPlayer) << changed << QStringList();
    bus.send(signal);
  }
  // Withdrawn only after the signal above, which has just told clients of "Stopped" and empty
  // metadata. Clearing announced_ leaves no old values behind for the next publication.
  if (!current) {
    bus.unregisterObject(QString::fromLatin1(kPath));
    CallBus(QStringLiteral("ReleaseName"), {BusName()});
    published_ = false;
    announced_.clear();
  }
}

QVariantMap MprisPlayer::RootProperties() const {
  return {
      {QStringLiteral("CanQuit"), false},
      {QStringLiteral("CanRaise"), false},
      {QStringLiteral("HasTrackList"), false},
      {QStringLiteral("Identity"), QStringLiteral("Reelhaven")},
      // The installed desktop entry's name (reelhaven.desktop), as
      // app_qt.cc gives it to Qt for the windows.
      {QStringLiteral("DesktopEntry"), QGuiApplication::desktopFileName()},
      {QStringLiteral("SupportedUriSchemes"), QStringList()},
      {QStringLiteral("SupportedMimeTypes"), QStringList()},
  };
}

// Leaves out Position on purpose: it moves all the time while playing, so Announce would find it
// changed at each call. Without a session it gives "Stopped", empty metadata and no seeking or
// skipping.
QVariantMap MprisPlayer::PlayerProperties() const {
  const Entry* current = Current();
  QVariantMap metadata;
  QString status = QStringLiteral("Stopped");
  bool next = false;
  bool previous = false;
  if (current) {
    const Track& track = current->track;
    status =
        track.playing ? QStringLiteral("Playing") : QStringLiteral("Paused");
    metadata.insert(QStringLiteral("mpris:trackid"),
                    QVariant::fromValue(QDBusObjectPath(TrackId())));
    metadata.insert(QStringLiteral("xesam:title"), track.title);
    // Unknown fields are left out rather than sent empty. The artist is wrapped in a list because
    // xesam:artist is an array of strings.
    if (!track.artist.isEmpty())
      metadata.insert(QStringLiteral("xesam:artist"),
                      QStringList{track.artist});
    if (!track.album.isEmpty())
      metadata.insert(QStringLiteral("xesam:album"), track.album);
    if (!track.art_path.isEmpty()) {
      metadata.insert(QStringLiteral("mpris:artUrl"),
                      QUrl::fromLocalFile(track.art_path).toString());
    }
    if (track.length_us >= 0) {
      // QtDBus sends a qlonglong as "x", the 64-bit type this field has. A negative length means
      // an unknown one, as for a live stream, and is left out.
      metadata.insert(QStringLiteral("mpris:length"),
                      static_cast<qlonglong>(track.length_us));
    }
    next = track.actions.contains(QLatin1String("nexttrack"));
    previous = track.actions.contains(QLatin1String("previoustrack"));
  }
  return {
      {QStringLiteral("PlaybackStatus"), status},
      {QStringLiteral("Rate"), 1.0},
      {QStringLiteral("Metadata"), metadata},
      {QStringLiteral("Volume"), 1.0},
      {QStringLiteral("MinimumRate"), 1.0},
      {QStringLiteral("MaximumRate"), 1.0},
      {QStringLiteral("CanGoNext"), next},
      {QStringLiteral("CanGoPrevious"), previous},
      {QStringLiteral("CanPlay"), current != nullptr},
      {QStringLiteral("CanPause"), current != nullptr},
      {QStringLiteral("CanSeek"), CanSeek()},
      {QStringLiteral("CanControl"), true},
  };
}

// The number grows with each new track, so an id that a client still holds from the track before
// no longer matches in SetPosition.
QString MprisPlayer::TrackId() const {
  if (!Current())
    return QString();
  return QStringLiteral("/org/reelhaven/MediaPlayer2/TrackList/Track%1")
      .arg(track_number_);
}

// Serves both the CanSeek property and the checks in Seek and SetPosition, so what is offered and
// what is accepted agree.
bool MprisPlayer::CanSeek() const {
  const Entry* current = Current();
  if (!current)
    return false;
  // The page's own seeking, else its element's where it has a known end
  // (a live stream's has none).
  const QStringList& actions = current->track.actions;
  return actions.contains(QLatin1String("seekto")) ||
         actions.contains(QLatin1String("seekforward")) ||
         actions.contains(QLatin1String("seekbackward")) ||
         current->track.length_us >= 0;
}

// Turns a relative move into an action of the page: its own seekforward or seekbackward where it
// handles that one, else a seekto with the absolute target.
void MprisPlayer::Seek(qlonglong offset_us) {
  const Entry* current = Current();
  if (!current || !CanSeek() || offset_us == 0)
    return;
  const Track& track = current->track;
  const qlonglong now = Position();
  // Both bounded well inside a qlonglong: an offset from the bus may be
  // anything.
  const qlonglong kLimit = qlonglong{1} << 60;
  offset_us = std::clamp(offset_us, -kLimit, kLimit);
  qlonglong to = std::max<qlonglong>(0, now + offset_us);
  // Past the end counts as Next. At 195 s of a 200 s track, +10 s gives 205 s: the page gets
  // nexttrack if it handles it, and otherwise the call is dropped.
  if (track.length_us >= 0 && to > track.length_us) {
    if (track.actions.contains(QLatin1String("nexttrack")))
      current->session->Act(QStringLiteral("nexttrack"), 0);
    return;
  }
  const QString relative = offset_us > 0 ? QStringLiteral("seekforward")
                                         : QStringLiteral("seekbackward");
  if (track.actions.contains(relative)) {
    // The distance after the stop at zero, in seconds and without a sign: 10 s back from 3 s asks
    // for seekbackward by 3.
    current->session->Act(relative, std::abs(to - now) / 1e6);
    return;
  }
  current->session->Act(QStringLiteral("seekto"), to / 1e6);
}

void MprisPlayer::SetPosition(const QString& track_id,
                              qlonglong position_us) {
  // A target outside the track is ignored, not moved to the nearest end; exactly the length is
  // still accepted. The id check drops a call meant for a track that has since been replaced.
  const Entry* current = Current();
  if (!current || !CanSeek() || track_id != TrackId() || position_us < 0 ||
      (current->track.length_us >= 0 &&
       position_us > current->track.length_us))
    return;
  current->session->Act(QStringLiteral("seekto"), position_us / 1e6);
}

// Pages report only now and then, so the time since the report is added while playing: reported at
// 12 s and asked 3 s later, it gives 15 s. This relies on the fixed Rate of 1.0. A paused track
// stays where it was reported, and a known length caps the result.
qlonglong MprisPlayer::Position() const {
  const Entry* current = Current();
  if (!current)
    return 0;
  const Track& track = current->track;
  qlonglong position = track.position_us;
  if (track.playing && track.reported.isValid())
    position += track.reported.nsecsElapsed() / 1000;
  if (track.length_us >= 0)
    position = std::min<qlonglong>(position, track.length_us);
  return position;
}

void MprisPlayer::Act(const QString& member) {
  const Entry* current = Current();
  if (!current)
    return;
  // Stays empty for a member without an action, such as OpenUri, and then nothing is sent.
  // PlayPause is settled by the last reported state.
  QString action;
  if (member == QLatin1String("Play"))
    action = QStringLiteral("play");
  else if (member == QLatin1String("Pause"))
    action = QStringLiteral("pause");
  else if (member == QLatin1String("PlayPause"))
    action = current->track.playing ? QStringLiteral("pause")
                                    : QStringLiteral("play");
  else if (member == QLatin1String("Stop"))
    action = QStringLiteral("stop");
  else if (member == QLatin1String("Next"))
    action = QStringLiteral("nexttrack");
  else if (member == QLatin1String("Previous"))
    action = QStringLiteral("previoustrack");
  // Next and Previous only where the page handles them, as CanGoNext and
  // CanGoPrevious say.
  if ((action == QLatin1String("nexttrack") ||
       action == QLatin1String("previoustrack")) &&
      !current->track.actions.contains(action))
    return;
  if (!action.isEmpty())
    current->session->Act(action, 0);
}

QString MprisPlayer::introspect(const QString& path) const {
  return path == QLatin1String(kPath) ? QString::fromLatin1(kIntrospection)
                                      : QString();
}

// Returns true once a reply or an error has been sent, and false where nothing was sent and the
// call is left to Qt.
bool MprisPlayer::handleMessage(const QDBusMessage& message,
                                const QDBusConnection& connection) {
  // Qt delivers a virtual object's calls in the object's thread.
  CEF_ENGINE_REQUIRE_UI_THREAD();
  if (message.type() != QDBusMessage::MethodCallMessage ||
      message.path() != QLatin1String(kPath))
    return false;
  const QString interface = message.interface();
  const QString member = message.member();
  const QVariantList arguments = message.arguments();
  if (interface == QLatin1String(kProperties)) {
    // A missing argument reads as an empty string, which matches neither interface and ends in the
    // UnknownInterface error.
    const QString of = arguments.value(0).toString();
    QVariantMap properties;
    if (of == QLatin1String(kRoot)) {
      properties = RootProperties();
    } else if (of == QLatin1String(kPlayer)) {
      properties = PlayerProperties();
      // Worked out at the moment of asking, as no change signal carries it.
      properties.insert(QStringLiteral("Position"), Position());
    } else {
      connection.send(message.createErrorReply(
          QDBusError::UnknownInterface, QStringLiteral("No such interface")));
      return true;
    }
    if (member == QLatin1String("GetAll")) {
      connection.send(message.createReply(properties));
    } else if (member == QLatin1String("Get")) {
      const QString name = arguments.value(1).toString();
      if (!properties.contains(name)) {
        connection.send(message.createErrorReply(
            QDBusError::UnknownProperty, QStringLiteral("No such property")));
      } else {
        // Get returns a variant, so the value is wrapped; otherwise the reply would carry the bare
        // type, such as "b", in place of "v".
        connection.send(message.createReply(
            QVariant::fromValue(QDBusVariant(properties.value(name)))));
      }
    } else if (member == QLatin1String("Set")) {
      connection.send(message.createErrorReply(
          QDBusError::PropertyReadOnly,
          QStringLiteral("The player's properties are read-only")));
    } else {
      return false;
    }
    return true;
  }
  if (interface == QLatin1String(kRoot)) {
    // Neither can be done (CanRaise, CanQuit): answered, and nothing else.
    if (member != QLatin1String("Raise") && member != QLatin1String("Quit"))
      return false;
    connection.send(message.createReply());
    return true;
  }
  if (interface == QLatin1String(kPlayer)) {
    if (member == QLatin1String("Seek") ||
        member == QLatin1String("SetPosition")) {
      const bool seek = member == QLatin1String("Seek");
      // "x" is one 64-bit integer, "ox" an object path followed by one. Checked first because the
      // conversions below would quietly turn a wrong argument into 0 or an empty path.
      if (message.signature() != QLatin1String(seek ? "x" : "ox")) {
        connection.send(message.createErrorReply(
            QDBusError::InvalidArgs,
            QStringLiteral("Wrong arguments for %1").arg(member)));
        return true;
      }
      // Answered before acting, so the caller does not wait for the page; a seek that is then
      // ignored gets the same empty reply.
      connection.send(message.createReply());
      if (seek) {
        Seek(arguments.value(0).toLongLong());
      } else {
        SetPosition(qvariant_cast<QDBusObjectPath>(arguments.value(0)).path(),
                    arguments.value(1).toLongLong());
      }
      return true;
    }
    static const QStringList kMembers = {
        QStringLiteral("Play"),      QStringLiteral("Pause"),
        QStringLiteral("PlayPause"), QStringLiteral("Stop"),
        QStringLiteral("Next"),      QStringLiteral("Previous"),
        QStringLiteral("OpenUri")};
    // An unknown member has to be turned away here, since Act would ignore it after the caller had
    // been told of success.
    if (!kMembers.contains(member))
      return false;
    // OpenUri does nothing (no URI scheme is supported).
    connection.send(message.createReply());
    Act(member);
    return true;
  }
  return false;
}

}  // namespace cef_engine
