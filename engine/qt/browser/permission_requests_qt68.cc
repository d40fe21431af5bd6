// Permission requests on Qt WebEngine 6.8 and later (permission_requests.h):
// each request is a QWebEnginePermission from the page's
// permissionRequested, answered with grant() or deny().

#include <QWebEnginePage>
#include <QWebEnginePermission>
#include <QWebEngineProfile>

#include "engine/qt/browser/permission_requests.h"

namespace cef_engine {

namespace {

PermissionKind KindOf(QWebEnginePermission::PermissionType type) {
  using Type = QWebEnginePermission::PermissionType;
  switch (type) {
    case Type::Notifications:
      return PermissionKind::kNotifications;
    case Type::Geolocation:
      return PermissionKind::kLocation;
    case Type::MediaAudioCapture:
      return PermissionKind::kMicrophone;
    case Type::MediaVideoCapture:
      return PermissionKind::kCamera;
    case Type::MediaAudioVideoCapture:
      return PermissionKind::kCameraAndMicrophone;
    default:
      // Pointer lock, screen capture, the clipboard, local fonts.
      return PermissionKind::kOther;
  }
}

}  // namespace

void PermissionRequests::ListenToRelease(QWebEnginePage* page) {
  // Answers are kept for the run, as on Qt 6.4, and never written to the
  // profile's folder (Qt's default for a profile on disk).
  page->profile()->setPersistentPermissionsPolicy(
      QWebEngineProfile::PersistentPermissionsPolicy::StoreInMemory);
  connect(page, &QWebEnginePage::permissionRequested, this,
          [this](const QWebEnginePermission& permission) {
            Arrived(permission.origin(), KindOf(permission.permissionType()),
                    [permission](bool granted) {
                      if (granted)
                        permission.grant();
                      else
                        permission.deny();
                    });
          });
}

}  // namespace cef_engine
