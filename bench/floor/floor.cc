// The floor: one QWebEngineView of 800x600, shown, captioned with the page's
// title, gone when its window is closed. The executable is also its own
// helper process. Nothing else: every line here is one any client on Qt
// WebEngine must have.
//
//   floor [engine switches] <url>

#include <QApplication>
#include <QWebEngineView>

#include "floor_process.h"

int main(int argc, char* argv[]) {
  return floor_process::Main(argc, argv, [](const QUrl& url) {
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::titleChanged, &view,
                     &QWidget::setWindowTitle);
    view.resize(800, 600);
    view.show();
    view.load(url);
    return QApplication::exec();
  });
}
