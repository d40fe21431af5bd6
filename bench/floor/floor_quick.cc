// The floor through Qt Quick: Qt WebEngine's Qt Quick view (WebEngineView)
// filling a QQuickWindow of 800x600 that draws straight into its own X
// window, captioned with the page's title, gone when closed. Beside the
// floor's widget view, which renders its scene off-screen and then copies
// it into the widget, it shows what that copy costs.
//
//   floor-quick [engine switches] <url>
//
// FLOOR_SWAP_INTERVAL, when set, is the swap interval of the window's
// surface (0: no wait for the display's refresh); QSG_RENDER_LOOP (basic,
// threaded) is Qt Quick's own.

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QSurfaceFormat>
#include <QtWebEngineQuick>

#include "floor_process.h"

namespace {

constexpr char kWindow[] = R"(
import QtQuick
import QtQuick.Window
import QtWebEngine

Window {
  width: 800
  height: 600
  visible: true
  title: view.title
  WebEngineView {
    id: view
    anchors.fill: parent
    url: pageUrl
  }
}
)";

}  // namespace

int main(int argc, char* argv[]) {
  int helper_exit_code = 0;
  if (floor_process::RunAsHelper(argc, argv, &helper_exit_code))
    return helper_exit_code;
  floor_process::PrepareEngine();
  bool ok = false;
  const int swap_interval =
      qEnvironmentVariableIntValue("FLOOR_SWAP_INTERVAL", &ok);
  if (ok) {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setSwapInterval(swap_interval);
    QSurfaceFormat::setDefaultFormat(format);
  }
  QtWebEngineQuick::initialize();
  QApplication app(argc, argv);
  floor_process::ChooseDrawingPath();
  QQmlApplicationEngine engine;
  engine.rootContext()->setContextProperty(
      QStringLiteral("pageUrl"),
      floor_process::PageUrl(QApplication::arguments()));
  engine.loadData(kWindow);
  if (engine.rootObjects().isEmpty())
    return 1;
  return QApplication::exec();
}
