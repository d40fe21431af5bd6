// The floor with popups: the floor program plus what any client needs to
// show the windows a page opens: each popup is another 800x600
// QWebEngineView of its own, captioned with its page's title and deleted
// when closed. The program ends when its last window has closed. The
// reference for the cost of every extra window.
//
//   floor-popups <url>

#include <cstring>

#include <QApplication>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace QtWebEngineCore {
// Exported by Qt WebEngine Core: the main function of its helper process.
int processMain(int argc, const char** argv);
}  // namespace QtWebEngineCore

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
  NewWindow()->load(QUrl::fromUserInput(
      args.size() > 1 ? args.last() : QStringLiteral("about:blank")));
  const int exit_code = app.exec();
  // The last window's deletion is still queued; pages go before the profile
  // and the application.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return exit_code;
}
