// Picture-in-picture of a page's main frame, as the client's own small
// window (media/picture_in_picture_room.h shows it).
//
// Qt WebEngine has no picture-in-picture window: Chromium 102 offers the
// API and refuses every request, Chromium 134 says it is not enabled. So
// a script in the main frame's own world gives the page the video API
// (document.pictureInPictureEnabled, HTMLVideoElement's
// requestPictureInPicture(), document.pictureInPictureElement,
// exitPictureInPicture() and the enter/leave events) over the page's own
// element fullscreen: a request, made with the user's gesture as Chromium
// wants, is passed by a message to its own window to a script of the
// engine's isolated world in the same frame, which reports it with the
// frame's origin as a console message marked with a per-process secret
// (as video_playback.h does). Where the engine agrees, the page script
// asks for fullscreen for the video, still within that gesture; the
// engine shows that fullscreen as the small window and says so, and the
// page hears it left when its fullscreen ends. Fullscreen that stands for
// picture-in-picture is not shown to the page's scripts as fullscreen.
//
// Document Picture-in-Picture (documentPictureInPicture, in Chromium
// 134) would open a window that is not the client's: it is taken off
// every main frame, so players fall back to the video API.
//
// A page can forge an answer to itself, which only tells its own script a
// wrong state; it cannot forge a report, and what it can ask for is what
// its own requestFullscreen() could do.

#ifndef ENGINE_QT_BROWSER_PICTURE_IN_PICTURE_H_
#define ENGINE_QT_BROWSER_PICTURE_IN_PICTURE_H_

#include <QSize>
#include <QString>

class QWebEngineProfile;

namespace cef_engine {

struct PictureInPictureReport {
  enum class Kind { kRequest, kCancel };
  Kind kind = Kind::kRequest;
  QString document;  // A random name of the reporting document.
  int id = 0;        // The request's number there.
  QString origin;    // kRequest: the main frame's origin.
  QSize video;       // kRequest: the video's own size; may be empty.
};

// Adds the scripts to every page of `profile`. Where the small window
// cannot be kept above (`offered` false: Wayland, where the compositor
// decides), pages get no picture-in-picture: only Document
// Picture-in-Picture is taken off.
void InstallPictureInPictureScripts(QWebEngineProfile* profile, bool offered);

// True (and fills `report`) when `message` is a report of the script.
bool ParsePictureInPictureReport(const QString& message,
                                 PictureInPictureReport* report);

// Script for the main frame's isolated world that answers request `id` of
// `document`: "go" (the page asks for fullscreen now), "entered" (the
// small window, of `size`, shows it; the page's viewport follows a little
// later) or "refused".
QString PictureInPictureAnswerScript(const QString& document,
                                     int id,
                                     const QString& answer,
                                     QSize size = QSize());

// Script for the main frame's isolated world: the video playing there
// (the largest, where several play) asks for picture-in-picture as if its
// player's button had been pressed. Run on the user's key, whose gesture
// the page still holds.
QString PictureInPictureKeyScript();

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PICTURE_IN_PICTURE_H_
