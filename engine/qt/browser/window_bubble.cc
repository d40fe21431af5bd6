// A line of text shown for a while over a window (window_bubble.h).

#include "engine/qt/browser/window_bubble.h"

namespace cef_engine {

namespace {

constexpr int kTopMargin = 24;

}  // namespace

WindowBubble::WindowBubble(QWidget* top, int stay_ms)
    // A tool tip's window: above its window, never focused, and no entry
    // of its own in the desktop's task list.
    : QLabel(top, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setContentsMargins(12, 8, 12, 8);
  setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(32, 33, 36, 230); color: white; "
      "border-radius: 8px; font-size: 15px; }"));
  timer_.setSingleShot(true);
  timer_.setInterval(stay_ms);
  connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void WindowBubble::ShowText(const QString& text) {
  setText(text);
  setWindowTitle(text);
  setAccessibleName(text);
  adjustSize();
  Place();
  show();
  raise();
  timer_.start();
}

void WindowBubble::HideNow() {
  timer_.stop();
  hide();
}

void WindowBubble::Place() {
  PlaceAtTopOf(parentWidget()->geometry());
}

void WindowBubble::PlaceAtTopOf(const QRect& area) {
  move(area.x() + (area.width() - width()) / 2, area.y() + kTopMargin);
}

}  // namespace cef_engine
