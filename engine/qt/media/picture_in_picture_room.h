// Picture-in-picture as the client's own small window: a video of the
// page's main frame that asked for it (picture_in_picture.h) goes into
// element fullscreen inside the page's view, as the page's own
// fullscreen would, while the page's top-level window becomes a small
// window kept above the others (Qt::WindowStaysOnTopHint:
// _NET_WM_STATE_ABOVE on X11) in the bottom right corner of its screen's
// available area, about 400 pixels wide at the video's aspect. Chromium's
// fullscreen styles make the video fill it; the page behind it goes on
// as it was.
//
// Back to the full window: the page's exitPictureInPicture() or its
// fullscreen ending for any reason (a navigation, the element removed,
// its renderer ending), Escape or a double-click in the small window,
// the window manager's close of the small window (which closes nothing
// else), or the key again. The window gets back its size, place and
// state. While it is small, the saved window place (window_placement.h)
// is not written.
//
// Offered only where a window can be kept above by the client: not on
// Wayland, where the compositor alone decides; there pages get no
// picture-in-picture at all. A window that is fullscreen (the page's or
// the user's F11) or hidden refuses the request.

#ifndef ENGINE_QT_MEDIA_PICTURE_IN_PICTURE_ROOM_H_
#define ENGINE_QT_MEDIA_PICTURE_IN_PICTURE_ROOM_H_

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include "engine/qt/browser/page_room.h"

class QWebEngineFullScreenRequest;
class QWidget;

namespace cef_engine {

struct PictureInPictureReport;

// A room of the page (page_room.h), on the UI thread. The fullscreen
// controller hands it each of the page's fullscreen requests first.
class PictureInPictureRoom : public PageRoom {
  Q_OBJECT

 public:
  explicit PictureInPictureRoom(CefBrowserImpl* browser);
  ~PictureInPictureRoom() override;

  // Whether this desktop lets the client keep a window above (not on
  // Wayland). Needs the application object.
  static bool Offered();

  // Whether `top` is small for picture-in-picture now.
  static bool IsSmallWindow(const QWidget* top);

  // The dynamic property a top-level window carries, true, while it is the
  // small window (set before it moves, taken off once it is back).
  static constexpr char kSmallWindowProperty[] = "reelhavenPictureInPicture";

  // A fullscreen request of the page: true when it is picture-in-picture's
  // (entering the small window for a request the page made, or leaving
  // it), which this room has then answered.
  bool TakeFullScreenRequest(QWebEngineFullScreenRequest& request);

  // The small window shows a video now.
  bool Showing() const { return window_ != nullptr; }

  // The user's key: the video playing in the main frame into the small
  // window, or back to the full window.
  void Toggle();

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // PageRoom methods:
  void OnDetached() override;

 private:
  // PageObserver methods:
  void OnPictureInPicture(const PictureInPictureReport& report) override;
  void OnRendererEnded(QWebEnginePage::RenderProcessTerminationStatus status,
                       int exit_code) override;

  QWidget* TopLevel() const;
  void Answer(const QString& document,
              int id,
              const QString& answer,
              QSize size = QSize());
  // The page's top-level window `top` becomes the small window.
  void Shrink(QWidget* top, QSize video);
  // The window back as it was.
  void Restore();
  // Back to the full window at the user's word: the page leaves its
  // fullscreen too.
  void Leave();

  // The request told to go ahead, until its fullscreen comes (or a few
  // seconds pass, or the page gives up).
  QString asked_document_;
  int asked_id_ = 0;
  QSize asked_video_;
  QElapsedTimer asked_;

  // The small window; null when none is, or once Qt deletes it.
  QPointer<QWidget> window_;
  QSize small_size_;  // Its client area.
  QRect normal_geometry_;
  bool was_maximized_ = false;
  bool was_on_top_ = false;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_PICTURE_IN_PICTURE_ROOM_H_
