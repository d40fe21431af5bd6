// The top-level widget of a Views window (window_impl.h).

#ifndef ENGINE_QT_VIEWS_WINDOW_WIDGET_H_
#define ENGINE_QT_VIEWS_WINDOW_WIDGET_H_

#include <QSize>
#include <QWidget>

#include "engine/qt/browser/native_window_closer.h"

namespace cef_engine {

// Stacks the window's child views, and asks its window before it closes.
class WindowWidget : public QWidget {
  Q_OBJECT

 public:
  explicit WindowWidget(NativeWindowCloser* window);

  void DetachWindow() { window_ = nullptr; }
  void set_preferred_size(const QSize& size) { preferred_size_ = size; }

  // QWidget methods:
  QSize sizeHint() const override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Weak: the window clears it before the widget is deleted.
  NativeWindowCloser* window_;
  QSize preferred_size_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_VIEWS_WINDOW_WIDGET_H_
