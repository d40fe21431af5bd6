// Window captions on X11, exactly as given (x11_caption.h).

#include "engine/qt/views/x11_caption.h"

#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "include/internal/cef_types.h"

namespace cef_engine {

void SetWindowCaption(QWidget* widget, const QString& title) {
  if (!widget)
    return;
  widget->setWindowTitle(title);
  Display* display = reinterpret_cast<Display*>(cef_get_xdisplay());
  if (!display)
    return;
  const Window window = static_cast<Window>(widget->winId());
  if (!title.isEmpty()) {
    // Qt hands Xlib UTF-8 text to encode by the C library's locale, so under
    // a locale that is not UTF-8 (LANG=C) its legacy WM_NAME is UTF-8 bytes
    // labelled Latin-1. Encode it from UTF-8 here, as the native caption
    // does; Qt's _NET_WM_NAME is right in any locale.
    QByteArray utf8 = title.toUtf8();
    char* list[] = {utf8.data()};
    XTextProperty property;
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle,
                                    &property) >= Success) {
      XSetWMName(display, window, &property);
      XFree(property.value);
    }
    XFlush(display);
    return;
  }
  // Qt writes the application name for an empty title; write the empty
  // caption over it.
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, net_wm_name, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(""), 0);
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(""), 0);
  XFlush(display);
}

}  // namespace cef_engine
