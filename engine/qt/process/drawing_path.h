// How pages reach the screen: through OpenGL where there is a graphics
// processor, in software where OpenGL would only be a rasterizer running on
// the processor (llvmpipe and its kin, as on virtual machines, remote
// desktops and virtual displays).

#ifndef ENGINE_QT_PROCESS_DRAWING_PATH_H_
#define ENGINE_QT_PROCESS_DRAWING_PATH_H_

#include <string>

namespace cef_engine {

// True when `gl_renderer` (OpenGL's GL_RENDERER string) names a rasterizer
// that runs on the processor rather than a graphics processor.
bool IsSoftwareRasterizer(const std::string& gl_renderer);

// Chooses the drawing path, once, after the QApplication exists and before
// the first profile or view. Where OpenGL is missing or a software
// rasterizer, pages are drawn the way Chromium draws them on such a
// machine: composited in software, with no detour through an emulated
// graphics processor and back. Qt WebEngine follows Qt Quick's software
// scene graph and turns Chromium's GPU use off with it; on this machine
// that halves the processor time of video playback. A backend the user
// chose (QT_QUICK_BACKEND, QSG_RHI_BACKEND) is left as it is.
void ChooseDrawingPath();

}  // namespace cef_engine

#endif  // ENGINE_QT_PROCESS_DRAWING_PATH_H_
