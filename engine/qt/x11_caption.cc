/*
 * Sets a widget's title through Qt and, when the title is empty, goes on to replace the X11 name
 * properties directly, over Qt's own display connection.
 */
#include "engine/qt/x11_caption.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "include/internal/cef_types.h"

XDisplay* cef_get_xdisplay() {
  // Null before the application object exists, or when Qt runs on another platform such as
  // Wayland, so callers must check.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                      : nullptr;
  return x11 ? reinterpret_cast<XDisplay*>(x11->display()) : nullptr;
}

namespace cef_engine {

void SetWindowCaption(QWidget* widget, const QString& title) {
  if (!widget)
    return;
  widget->setWindowTitle(title);
  if (!title.isEmpty())
    return;
  // Qt writes the application name for an empty title; write the empty
  // caption over it.
  Display* display = reinterpret_cast<Display*>(cef_get_xdisplay());
  if (!display)
    return;
  // winId() makes the native window if the widget has none yet.
  const Window window = static_cast<Window>(widget->winId());
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, window, net_wm_name, utf8, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(""), 0);
  XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(""), 0);
  // Xlib buffers requests; without a flush the empty caption could wait for later traffic.
  XFlush(display);
}

}  // namespace cef_engine
