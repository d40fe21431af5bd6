// A page's Media Session on the desktop's media controls
// (media_session_room.h).

#include "engine/qt/media/media_session_room.h"

#include <QFile>
#include <QWebEngineScript>

#include "engine/qt/browser/page_qt.h"

namespace cef_engine {

namespace {

// The script draws at most 256 pixels a side (media_session.cc).
constexpr quint32 kMaxArtworkSide = 256;

quint32 ReadBigEndian(const QByteArray& data, int at) {
  quint32 value = 0;
  for (int i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<quint8>(data[at + i]);
  return value;
}

// True when `png` starts as a PNG of at most kMaxArtworkSide pixels a
// side. Read from its header only: the picture is decoded by the desktop,
// never in this (unsandboxed) process.
bool IsSmallPng(const QByteArray& png) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (png.size() < 24 || !png.startsWith(kSignature) ||
      png.mid(12, 4) != "IHDR")
    return false;
  const quint32 width = ReadBigEndian(png, 16);
  const quint32 height = ReadBigEndian(png, 20);
  return width > 0 && height > 0 && width <= kMaxArtworkSide &&
         height <= kMaxArtworkSide;
}

}  // namespace

MediaSessionRoom::MediaSessionRoom(CefBrowserImpl* browser)
    : PageRoom(browser) {}

void MediaSessionRoom::OnMediaSession(const MediaSessionReport& report) {
  OnReport(report);
}

void MediaSessionRoom::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  // The renderer's documents are gone with it, reported or not.
  Clear();
}

void MediaSessionRoom::OnTitleChanged(const QString&) {
  // A session without a title of its own is named after the page, as
  // Chromium names it.
  if (!document_.isEmpty() && state_.title.isEmpty())
    Show();
}

MediaSessionRoom::~MediaSessionRoom() {
  Clear();
}

void MediaSessionRoom::OnDetached() {
  PageRoom::OnDetached();
  Clear();
}

void MediaSessionRoom::Act(const QString& action, double seconds) {
  if (!browser() || document_.isEmpty())
    return;
  page()->runJavaScript(MediaSessionActionScript(document_, action, seconds),
                        QWebEngineScript::ApplicationWorld);
}

void MediaSessionRoom::OnReport(const MediaSessionReport& report) {
  if (report.kind == MediaSessionReport::Kind::kArtwork) {
    if (report.document == document_ && report.artwork == state_.artwork)
      KeepArtwork(report.png);
    return;
  }
  if (report.state == MediaSessionReport::State::kNone) {
    // Another document's end (the one before, going) changes nothing.
    if (report.document == document_)
      Clear();
    return;
  }
  // A seek of the document shown; another document's first report is a
  // new track, not a jump in this one.
  const bool seeked = report.seeked && report.document == document_;
  document_ = report.document;
  state_ = report;
  reported_.start();
  if (art_from_ != state_.artwork)
    DropArtwork();
  Show(seeked);
}

void MediaSessionRoom::KeepArtwork(const QByteArray& png) {
  DropArtwork();
  art_from_ = state_.artwork;
  MprisPlayer* player = MprisPlayer::Get();
  const QString folder = player ? player->ArtworkFolder() : QString();
  if (IsSmallPng(png) && !folder.isEmpty()) {
    // A name of its own each time: the desktop may keep a picture by its
    // address.
    static quint64 next_file = 0;
    QFile file(folder + QStringLiteral("/%1.png").arg(++next_file));
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly) &&
        file.write(png) == png.size() && file.flush())
      art_path_ = file.fileName();
    else
      file.remove();
  }
  Show();
}

void MediaSessionRoom::DropArtwork() {
  if (!art_path_.isEmpty())
    QFile::remove(art_path_);
  art_path_.clear();
  art_from_.clear();
}

void MediaSessionRoom::Clear() {
  const bool had_session = !document_.isEmpty();
  document_.clear();
  state_ = MediaSessionReport();
  DropArtwork();
  if (had_session) {
    if (MprisPlayer* player = MprisPlayer::Get())
      player->Remove(this);
  }
}

void MediaSessionRoom::Show(bool seeked) {
  MprisPlayer* player = MprisPlayer::Get();
  if (!player)
    return;
  MprisPlayer::Track track;
  track.playing = state_.state == MediaSessionReport::State::kPlaying;
  track.title = state_.title.isEmpty() ? page()->title() : state_.title;
  track.artist = state_.artist;
  track.album = state_.album;
  track.art_path = art_path_;
  track.actions = state_.actions;
  track.position_us = static_cast<int64_t>(state_.position * 1e6);
  track.length_us =
      state_.duration < 0 ? -1 : static_cast<int64_t>(state_.duration * 1e6);
  track.reported = reported_;
  player->Update(this, track, seeked);
}

}  // namespace cef_engine
