// Page zoom kept per site, as Chromium keeps it: Ctrl+plus, Ctrl+minus
// and Ctrl+0 step through Chromium's zoom levels, Ctrl+wheel (which Qt
// WebEngine handles after the page) changes it too, and each site's zoom
// is remembered in the profile (profile_prefs.h) and put back whenever a
// page of that site loads, on this start and the next.

#ifndef ENGINE_QT_WINDOW_SITE_ZOOM_H_
#define ENGINE_QT_WINDOW_SITE_ZOOM_H_

#include <QString>
#include <QTimer>

#include "engine/qt/browser/page_room.h"

class QUrl;

namespace cef_engine {

// A room of the page (page_observer.h), on the UI thread. Sites are host
// names, as in Chromium (every port and scheme of a host share a zoom);
// pages with no host (data:, file:, about:) keep the default.
class SiteZoom : public PageRoom {
  Q_OBJECT

 public:
  explicit SiteZoom(CefBrowserImpl* browser);

  void ZoomIn() { Step(+1); }
  void ZoomOut() { Step(-1); }
  void Reset();

 protected:
  // QObject methods:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // PageRoom methods:
  void OnDetached() override;

 private:
  // PageObserver methods:
  void OnAddressChanged(const QUrl& url) override { Apply(); }

  void Step(int direction);
  void Apply();
  // Reads the page's zoom back, and keeps it as its site's.
  void Remember();
  double Stored(const QString& host) const;
  void Store(const QString& host, double factor);
  QString Host() const;

  // The page's zoom as last set or read back.
  double current_ = 1.0;
  // Reads the zoom back once Chromium has acted on a Ctrl+wheel (and the
  // wheel has been still a moment); a window closed sooner than that
  // after a Ctrl+wheel leaves its site's zoom as it was.
  QTimer wheel_settled_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_WINDOW_SITE_ZOOM_H_
