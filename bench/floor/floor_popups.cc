// The floor with popups: the floor program plus what any client needs to
// show the windows a page opens: each popup is another 800x600
// QWebEngineView of its own, captioned with its page's title and deleted
// when closed. The program ends when its last window has closed. The
// reference for the cost of every extra window.
//
//   floor-popups [engine switches] <url>

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "floor_process.h"

namespace {

QWebEngineView* NewWindow();

// Gives every window.open of a page a window of its own.
class Page : public QWebEnginePage {
 public:
  using QWebEnginePage::QWebEnginePage;

 protected:
  QWebEnginePage* createWindow(WebWindowType) override {
    return NewWindow()->page();
  }
};

QWebEngineView* NewWindow() {
  auto* view = new QWebEngineView;
  view->setAttribute(Qt::WA_DeleteOnClose);
  view->setPage(new Page(view));
  QObject::connect(view, &QWebEngineView::titleChanged, view,
                   &QWidget::setWindowTitle);
  view->resize(800, 600);
  view->show();
  return view;
}

}  // namespace

int main(int argc, char* argv[]) {
  return floor_process::Main(argc, argv, [](const QUrl& url) {
    NewWindow()->load(url);
    const int exit_code = QApplication::exec();
    // The last window's deletion is still queued; pages go before the
    // profile and the application.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return exit_code;
  });
}
