// The top-level widget of a Views window (window_widget.h).

#include "engine/qt/views/window_widget.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace cef_engine {

// Gives a window's widget its layout and size, and puts each close to the window first, telling it
// only once the event is accepted.
WindowWidget::WindowWidget(NativeWindowCloser* window) : window_(window) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

QSize WindowWidget::sizeHint() const {
  // A default QSize is -1x-1 and so invalid, which leaves QWidget's hint in force.
  return preferred_size_.isValid() ? preferred_size_ : QWidget::sizeHint();
}

void WindowWidget::closeEvent(QCloseEvent* event) {
  if (window_ && !window_->CanNativeWindowClose()) {
    event->ignore();
    return;
  }
  event->accept();
  if (window_)
    window_->OnNativeWindowClosed();
}

}  // namespace cef_engine
