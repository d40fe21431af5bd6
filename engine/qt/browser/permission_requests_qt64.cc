// Permission requests on Qt WebEngine 6.4 to 6.7 (permission_requests.h):
// the page's featurePermissionRequested, answered with
// setFeaturePermission, and featurePermissionRequestCanceled where Qt
// sends it.

#include <QPointer>
#include <QWebEnginePage>

#include "engine/qt/browser/permission_requests.h"

namespace cef_engine {

namespace {

// Turns Qt's two feature signals into calls on the shared request list: a request becomes Arrived
// with a closure that can answer it, a cancellation becomes Withdraw. Both go through the same
// mapping of features to kinds, so a cancellation finds its waiting entry by equal origin and
// kind. Features mapped to kOther share one kind, so those of one origin are settled or withdrawn
// together.
PermissionKind KindOf(QWebEnginePage::Feature feature) {
  switch (feature) {
    case QWebEnginePage::Notifications:
      return PermissionKind::kNotifications;
    case QWebEnginePage::Geolocation:
      return PermissionKind::kLocation;
    case QWebEnginePage::MediaAudioCapture:
      return PermissionKind::kMicrophone;
    case QWebEnginePage::MediaVideoCapture:
      return PermissionKind::kCamera;
    case QWebEnginePage::MediaAudioVideoCapture:
      return PermissionKind::kCameraAndMicrophone;
    default:
      // Pointer lock and screen capture.
      return PermissionKind::kOther;
  }
}

}  // namespace

void PermissionRequests::ListenToRelease(QWebEnginePage* page) {
  connect(page, &QWebEnginePage::featurePermissionRequested, this,
          [this, page = QPointer<QWebEnginePage>(page)](
              const QUrl& origin, QWebEnginePage::Feature feature) {
            Arrived(origin, KindOf(feature),
                    [page, origin, feature](bool granted) {
                      // Ask copies this closure into the answer it gives out, which may outlive
                      // the page; the QPointer then makes a late answer do nothing.
                      if (page)
                        page->setFeaturePermission(
                            origin, feature,
                            granted ? QWebEnginePage::PermissionGrantedByUser
                                    : QWebEnginePage::PermissionDeniedByUser);
                    });
          });
  connect(page, &QWebEnginePage::featurePermissionRequestCanceled, this,
          [this](const QUrl& origin, QWebEnginePage::Feature feature) {
            Withdraw(origin, KindOf(feature));
          });
}

}  // namespace cef_engine
