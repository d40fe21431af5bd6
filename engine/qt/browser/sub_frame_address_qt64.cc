// Qt 6.4 to 6.7 (sub_frame_address.h): no frame tree to ask.

#include "engine/qt/browser/sub_frame_address.h"

namespace cef_engine {

QString SubFrameAddress(QWebEnginePage*, const QString&) {
  return QString();
}

}  // namespace cef_engine
