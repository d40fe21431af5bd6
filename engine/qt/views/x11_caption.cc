// Window captions on X11, exactly as given (x11_caption.h).

#include "engine/qt/views/x11_caption.h"

#include <QWidget>

#include "include/internal/cef_types.h"
#include "x11/x11_window.h"

namespace cef_engine {

void SetWindowCaption(QWidget* widget, const QString& title) {
  if (!widget)
    return;
  // Qt keeps the title for an X window it makes anew, but writes the
  // application's name for an empty one, and the legacy WM_NAME by the C
  // library's locale (UTF-8 bytes labelled Latin-1 under LANG=C): the
  // caption itself is written by the one X11 writer, over Qt's.
  widget->setWindowTitle(title);
  x11_window::SetCaption(cef_get_xdisplay(),
                         static_cast<unsigned long>(widget->winId()),
                         title.toStdString());
}

}  // namespace cef_engine
