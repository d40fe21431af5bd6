// What a page tells those who listen to it, as Chromium's
// WebContentsObserver: one typed callback per event, heard by every
// observer in the order it was added to the page (PageQt::AddObserver).

#ifndef ENGINE_QT_BROWSER_PAGE_OBSERVER_H_
#define ENGINE_QT_BROWSER_PAGE_OBSERVER_H_

#include <QWebEnginePage>

class QRect;
class QString;
class QUrl;
class QWebEngineLoadingInfo;

namespace cef_engine {

struct MediaSessionReport;
struct PictureInPictureReport;
struct ScreenWakeLockReport;
struct SubFrameError;
struct VideoPlaybackReport;

// UI thread only. Every callback has an empty default body: an observer
// overrides what it listens to. A callback may close the browser; the
// observers after it then hear OnPageClosing instead of the event.
class PageObserver {
 public:
  virtual ~PageObserver() = default;

  // The page's title changed (QWebEnginePage::titleChanged, folded to at
  // most one per display refresh: page_qt.h).
  virtual void OnTitleChanged(const QString& title) {}
  // The main frame's address changed: a new document, a fragment, the
  // history API (urlChanged).
  virtual void OnAddressChanged(const QUrl& url) {}
  // A load of the main frame started, finished or failed (loadingChanged).
  virtual void OnLoadingChanged(const QWebEngineLoadingInfo& info) {}
  // The page's renderer process ended (renderProcessTerminated).
  virtual void OnRendererEnded(
      QWebEnginePage::RenderProcessTerminationStatus status,
      int exit_code) {}

  // The page agreed to close: its beforeunload passed, or it called
  // window.close() (windowCloseRequested).
  virtual void OnCloseAgreed() {}
  // The user answered the page's beforeunload question with "stay".
  virtual void OnCloseDeclined() {}
  // The page asked to move or resize its window (geometryChangeRequested).
  virtual void OnGeometryAsked(const QRect& geometry) {}

  // The engine's own reports from the page's scripts: a sub-frame failed
  // to load (sub_frame_errors.h), a document started or stopped playing a
  // video (video_playback.h), the main frame took or let go of a screen
  // wake lock (screen_wake_lock.h), the main frame's Media Session changed
  // or its artwork was drawn (media_session.h), the main frame was refused
  // Widevine (widevine_request.h), the main frame asked for
  // picture-in-picture or gave up asking (picture_in_picture.h).
  virtual void OnSubFrameError(const SubFrameError& error) {}
  virtual void OnVideoPlayback(const VideoPlaybackReport& report) {}
  virtual void OnScreenWakeLock(const ScreenWakeLockReport& report) {}
  virtual void OnMediaSession(const MediaSessionReport& report) {}
  virtual void OnWidevineRefused() {}
  virtual void OnPictureInPicture(const PictureInPictureReport& report) {}

  // The page's browser has closed (PageQt::Close): the last callback. The
  // page lets go of its observers after it; Qt deletes the page a little
  // later.
  virtual void OnPageClosing() {}
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_PAGE_OBSERVER_H_
