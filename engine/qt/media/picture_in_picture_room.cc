// Picture-in-picture as a small window kept above
// (picture_in_picture_room.h).

#include "engine/qt/media/picture_in_picture_room.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QUrl>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/browser/picture_in_picture.h"

namespace cef_engine {

namespace {

// Set on a top-level window while it is small.
// The small window's width, and the shortest it gets.
constexpr int kWidth = 400;
constexpr int kMinimumHeight = 120;
// How long a page has, after the go-ahead, to ask for the fullscreen
// that shows its video (a click's round trip; Chromium's gesture lasts
// five seconds).
constexpr qint64 kAskedMs = 5000;

// The main frame's report names the origin its own isolated world reads.
// In a client window the main frame shows only what the client's
// navigation policy let load there: a web page of a trusted site (other
// sites appear only in frames, which get no picture-in-picture).
bool WebOrigin(const QString& origin) {
  const QUrl url(origin);
  return url.isValid() && (url.scheme() == QLatin1String("https") ||
                           url.scheme() == QLatin1String("http")) &&
         !url.host().isEmpty();
}

// Keeps `top` above other windows, or no longer. Qt gives a shown widget
// new flags by making its native window anew, which would take the
// window's id from under those who hold it (the application's caption);
// the window system is told through the native window instead, which on
// X11 asks the window manager for _NET_WM_STATE_ABOVE.
void KeepAbove(QWidget* top, bool above) {
  Qt::WindowFlags flags = top->windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, above);
  top->overrideWindowFlags(flags);
  if (QWindow* window = top->windowHandle())
    window->setFlags(flags);
}

}  // namespace

PictureInPictureRoom::PictureInPictureRoom(CefBrowserImpl* browser)
    : PageRoom(browser) {}

PictureInPictureRoom::~PictureInPictureRoom() {
  qApp->removeEventFilter(this);
}

bool PictureInPictureRoom::Offered() {
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool PictureInPictureRoom::IsSmallWindow(const QWidget* top) {
  return top && top->property(kSmallWindowProperty).toBool();
}

QWidget* PictureInPictureRoom::TopLevel() const {
  QWebEngineView* view = QWebEngineView::forPage(page());
  return view ? view->window() : nullptr;
}

void PictureInPictureRoom::OnPictureInPicture(
    const PictureInPictureReport& report) {
  if (report.kind == PictureInPictureReport::Kind::kCancel) {
    if (report.document == asked_document_ && report.id == asked_id_)
      asked_document_.clear();
    return;
  }
  QWidget* top = TopLevel();
  CefBrowserImpl* browser = this->browser();
  // A window that fills its screen is the page's (or the user's) now; a
  // hidden one has nothing to shrink.
  const bool can = browser && !browser->IsClosed() && WebOrigin(report.origin) &&
                   top && top->isVisible() &&
                   (window_ == top || !top->isFullScreen());
  if (!can) {
    Answer(report.document, report.id, QStringLiteral("refused"));
    return;
  }
  asked_document_ = report.document;
  asked_id_ = report.id;
  asked_video_ = report.video;
  asked_.start();
  Answer(report.document, report.id, QStringLiteral("go"));
}

bool PictureInPictureRoom::TakeFullScreenRequest(
    QWebEngineFullScreenRequest& request) {
  if (!request.toggleOn()) {
    if (!window_)
      return false;
    request.accept();
    Restore();
    return true;
  }
  const bool asked = !asked_document_.isEmpty() && asked_.isValid() &&
                     asked_.elapsed() < kAskedMs;
  if (!asked) {
    // The page's own fullscreen while a video is small: the window is
    // given back first, then fills the screen as for any request.
    if (window_)
      Restore();
    return false;
  }
  const QString document = asked_document_;
  asked_document_.clear();
  QWidget* top = TopLevel();
  if (!top || !top->isVisible() || (window_ != top && top->isFullScreen())) {
    request.reject();
    Answer(document, asked_id_, QStringLiteral("refused"));
    return true;
  }
  request.accept();
  if (window_ != top)
    Shrink(top, asked_video_);
  Answer(document, asked_id_, QStringLiteral("entered"), small_size_);
  return true;
}

void PictureInPictureRoom::Toggle() {
  if (window_) {
    Leave();
    return;
  }
  page()->runJavaScript(PictureInPictureKeyScript(),
                        QWebEngineScript::ApplicationWorld);
}

void PictureInPictureRoom::Answer(const QString& document,
                                  int id,
                                  const QString& answer,
                                  QSize size) {
  if (browser())
    page()->runJavaScript(
        PictureInPictureAnswerScript(document, id, answer, size),
        QWebEngineScript::ApplicationWorld);
}

void PictureInPictureRoom::Shrink(QWidget* top, QSize video) {
  window_ = top;
  was_maximized_ = top->isMaximized();
  was_on_top_ = top->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  normal_geometry_ =
      top->normalGeometry().isValid() ? top->normalGeometry() : top->geometry();
  // Before the window first moves: the window's place (window/), told by
  // this property, saves the full window's place now if it just changed.
  top->setProperty(kSmallWindowProperty, true);

  QScreen* screen = top->screen();
  const QRect area = screen ? screen->availableGeometry() : top->geometry();
  // A video of no sane shape is shown at 16:9.
  if (video.isEmpty() || video.width() > 8 * video.height() ||
      video.height() > 8 * video.width())
    video = QSize(16, 9);
  const int width = qMin(kWidth, area.width() / 2);
  const int height = qBound(kMinimumHeight,
                            qRound(double(width) * video.height() /
                                   video.width()),
                            qMax(kMinimumHeight, area.height() / 2));
  const QRect small(area.right() + 1 - width, area.bottom() + 1 - height,
                    width, height);
  small_size_ = small.size();
  if (was_maximized_ || top->isMinimized())
    top->showNormal();
  if (!was_on_top_)
    KeepAbove(top, true);
  top->setGeometry(small);
  top->raise();
  // Escape and double-clicks reach whichever widget inside the window
  // has them, so they are watched application-wide while it is small.
  qApp->installEventFilter(this);
}

void PictureInPictureRoom::Restore() {
  QPointer<QWidget> top = window_;
  window_ = nullptr;
  qApp->removeEventFilter(this);
  if (!top)
    return;
  if (!was_on_top_)
    KeepAbove(top, false);
  top->setGeometry(normal_geometry_);
  if (was_maximized_)
    top->showMaximized();
  else
    top->showNormal();
  top->raise();
  top->activateWindow();
  // Once the moves of the way back have been heard: the place saved from
  // then on is the full window's.
  QTimer::singleShot(0, top, [top] {
    if (top)
      top->setProperty(kSmallWindowProperty, QVariant());
  });
}

void PictureInPictureRoom::Leave() {
  if (!window_)
    return;
  Restore();
  // The page hears it through its fullscreen ending; the request to leave
  // that follows finds nothing left to do.
  page()->triggerAction(QWebEnginePage::ExitFullScreen);
}

void PictureInPictureRoom::OnRendererEnded(
    QWebEnginePage::RenderProcessTerminationStatus,
    int) {
  asked_document_.clear();
  Restore();
}

void PictureInPictureRoom::OnDetached() {
  asked_document_.clear();
  // The browser has closed: its window goes as it is, and nothing saves
  // the small place (its saved place is the one from before).
  window_ = nullptr;
  qApp->removeEventFilter(this);
  PageRoom::OnDetached();
}

bool PictureInPictureRoom::eventFilter(QObject* watched, QEvent* event) {
  if (!window_ || !watched->isWidgetType())
    return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != window_)
    return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
        return false;
      break;
    case QEvent::MouseButtonDblClick:
      // The page has it too: Chromium's controls of a fullscreen video
      // take its first click for play/pause, and its second for the same,
      // so the film plays on as before.
      QTimer::singleShot(0, this, [this] {
        if (browser())
          Leave();
      });
      return false;
    case QEvent::Close:
      // The window manager's close (the small window's close button)
      // leaves picture-in-picture; the client's own closes (Ctrl+Q, a
      // page's window.close(), the end of the session) still close.
      if (widget != window_ || !event->spontaneous())
        return false;
      event->ignore();
      break;
    default:
      return false;
  }
  // After this event's delivery: the window changes under it.
  QTimer::singleShot(0, this, [this] {
    if (browser())
      Leave();
  });
  return true;
}

}  // namespace cef_engine
