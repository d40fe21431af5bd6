// Owns the choice between OpenGL and software drawing for the whole run.
// UI thread, at start-up only.

#include "engine/qt/process/drawing_path.h"

#include <algorithm>
#include <cctype>

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QtGlobal>

namespace cef_engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The renderer string of the default OpenGL, or empty when there is none
// that a context can be made current with.
std::string OpenGlRenderer() {
  QOffscreenSurface surface;
  surface.create();
  QOpenGLContext context;
  if (!context.create() || !context.makeCurrent(&surface))
    return std::string();
  const auto* name = reinterpret_cast<const char*>(
      context.functions()->glGetString(kGlRenderer));
  std::string renderer = name ? name : "";
  context.doneCurrent();
  return renderer;
}

}  // namespace

bool IsSoftwareRasterizer(const std::string& gl_renderer) {
  std::string lower(gl_renderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  for (const char* name : {"llvmpipe", "softpipe", "software rasterizer",
                           "swrast", "swiftshader"}) {
    if (lower.find(name) != std::string::npos)
      return true;
  }
  return false;
}

void ChooseDrawingPath() {
  if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") ||
      qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
    return;
  const std::string renderer = OpenGlRenderer();
  if (renderer.empty() || IsSoftwareRasterizer(renderer))
    qputenv("QT_QUICK_BACKEND", "software");
}

}  // namespace cef_engine
