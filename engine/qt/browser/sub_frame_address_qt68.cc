// Qt 6.8 and later (sub_frame_address.h): the page's QWebEngineFrame tree,
// whose children come in document order, as the page's window.frames do.

#include <QUrl>
#include <QWebEngineFrame>
#include <QWebEnginePage>

#include "engine/qt/browser/sub_frame_address.h"

namespace cef_engine {

QString SubFrameAddress(QWebEnginePage* page, const QString& path) {
  QWebEngineFrame frame = page->mainFrame();
  for (const QString& step : path.split(u'.')) {
    bool ok = false;
    const int index = step.toInt(&ok);
    const QList<QWebEngineFrame> children = frame.children();
    if (!ok || index < 0 || index >= children.size())
      return QString();
    frame = children.at(index);
  }
  const QUrl url = frame.url();
  if (!frame.isValid() || url.scheme() == u"chrome-error")
    return QString();
  return url.toString(QUrl::FullyEncoded);
}

}  // namespace cef_engine
