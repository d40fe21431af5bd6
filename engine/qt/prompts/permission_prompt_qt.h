// Answers every permission request of a page: camera, microphone,
// notifications and location are put to the user, everything else is
// denied at once; so are notifications where the desktop has no
// notification service to show them.

#ifndef ENGINE_QT_PROMPTS_PERMISSION_PROMPT_QT_H_
#define ENGINE_QT_PROMPTS_PERMISSION_PROMPT_QT_H_

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "engine/qt/browser/page_room.h"
#include "engine/qt/browser/permission_requests.h"

class QMessageBox;

namespace cef_engine {

// A room of the page (page_room.h). The user's answer (Allow, or Block, which
// Escape and closing the box also give) is remembered for the origin and kind,
// for every page, until the program exits; it is never written anywhere.
// Boxes are not modal: the page goes on and every window stays usable
// while one is up. A box that goes with its window answers nothing: the
// page that asked is gone too. Once the browser has closed no box opens,
// and one still open goes without an answer.
class PermissionPromptQt : public PageRoom {
  Q_OBJECT

 public:
  explicit PermissionPromptQt(CefBrowserImpl* browser);

 protected:
  // PageRoom methods:
  void OnDetached() override;

 private:
  void OnRequested(const PermissionRequest& request);
  void OnCanceled(const QUrl& origin, PermissionKind kind);

  static QString KeyFor(const QUrl& origin, PermissionKind kind);

  // The page's requests, as this Qt release gives them; a child of this.
  PermissionRequests* requests_;
  // The answers the user gave, by KeyFor, for the run: the profile's
  // (ProfileQt), which outlives every page.
  QHash<QString, bool>& remembered_;
  // The open box for each origin and kind; owned by the page's window.
  QHash<QString, QPointer<QMessageBox>> open_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROMPTS_PERMISSION_PROMPT_QT_H_
