// The address a sub-frame was going to, from the engine's own frame tree,
// for a failure whose error document does not name it. Qt 6.4 has no
// frame tree (empty answer); from 6.8 on QWebEngineFrame has one. CMake
// builds one of sub_frame_address_qt64.cc and sub_frame_address_qt68.cc
// (engine/qt/CMakeLists.txt).

#ifndef ENGINE_QT_BROWSER_SUB_FRAME_ADDRESS_H_
#define ENGINE_QT_BROWSER_SUB_FRAME_ADDRESS_H_

#include <QString>

class QWebEnginePage;

namespace cef_engine {

// The URL of the frame at `path` (sub_frame_errors.h: "0", "1.0", ...) of
// `page`, fully encoded; empty where unknown or an error document's own.
QString SubFrameAddress(QWebEnginePage* page, const QString& path);

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_SUB_FRAME_ADDRESS_H_
