// The floor: one QWebEngineView of 800x600, shown, captioned with the page's
// title, gone when its window is closed. The executable is also its own
// helper process. Nothing else: every line here is one any client on Qt
// WebEngine must have.
//
//   floor <url>

#include <cstdlib>
#include <cstring>

#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

namespace QtWebEngineCore {
// Exported by Qt WebEngine Core: the main function of its helper process.
int processMain(int argc, const char** argv);
}  // namespace QtWebEngineCore

int main(int argc, char* argv[]) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--type=", 7) == 0) {
      QCoreApplication helper(argc, argv);
      return QtWebEngineCore::processMain(argc, const_cast<const char**>(argv));
    }
  }

  qputenv("QTWEBENGINEPROCESS_PATH", "/proc/self/exe");
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const QUrl url = QUrl::fromUserInput(args.size() > 1 ? args.last()
                                                       : QStringLiteral("about:blank"));

  QWebEngineView view;
  QObject::connect(&view, &QWebEngineView::titleChanged, &view,
                   &QWidget::setWindowTitle);
  view.resize(800, 600);
  view.show();
  view.load(url);
  return app.exec();
}
