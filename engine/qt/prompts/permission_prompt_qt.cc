// Permission requests of one page, and the answers remembered for the run.

#include "engine/qt/prompts/permission_prompt_qt.h"

#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/origin_text.h"
#include "engine/qt/process/profile_qt.h"
#include "engine/qt/prompts/desktop_notifications.h"

namespace cef_engine {

namespace {

// What the box says the page wants; empty for kinds that are not asked.
QString Purpose(PermissionKind kind) {
  switch (kind) {
    case PermissionKind::kNotifications:
      return PermissionPromptQt::tr("show notifications");
    case PermissionKind::kLocation:
      return PermissionPromptQt::tr("know your location");
    case PermissionKind::kMicrophone:
      return PermissionPromptQt::tr("use your microphone");
    case PermissionKind::kCamera:
      return PermissionPromptQt::tr("use your camera");
    case PermissionKind::kCameraAndMicrophone:
      return PermissionPromptQt::tr("use your camera and microphone");
    case PermissionKind::kOther:
      // Pointer lock, screen capture, fonts: not offered by this client.
      break;
  }
  return QString();
}

// Chromium's "potentially trustworthy" origin, the secure-context rule:
// https, or a local address (loopback, localhost). The features this room
// asks about are offered to secure contexts only, so on any other origin
// the engine would refuse them whatever the user said.
bool IsPotentiallyTrustworthy(const QUrl& origin) {
  const QString scheme = origin.scheme().toLower();
  if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
    return true;
  if (scheme != QLatin1String("http") && scheme != QLatin1String("ws"))
    return false;
  const QString host = origin.host().toLower();
  return host == QLatin1String("localhost") ||
         host.endsWith(QLatin1String(".localhost")) ||
         host == QLatin1String("::1") ||
         QRegularExpression(
             QStringLiteral("^127\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"))
             .match(host)
             .hasMatch();
}

}  // namespace

PermissionPromptQt::PermissionPromptQt(CefBrowserImpl* browser)
    : PageRoom(browser),
      requests_(new PermissionRequests(page(), this)),
      remembered_(browser->profile()->permission_answers()) {
  // Off, as Qt has it, and kept so: on, this lets script in every frame
  // write the clipboard without a gesture, in a window minimised or never
  // looked at (browser/clipboard_write.h). Reading stays off too
  // (JavascriptCanPaste), a question this client does not put.
  page()->settings()->setAttribute(
      QWebEngineSettings::JavascriptCanAccessClipboard, false);
  page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste,
                                   false);
  connect(requests_, &PermissionRequests::requested, this,
          &PermissionPromptQt::OnRequested);
  connect(requests_, &PermissionRequests::canceled, this,
          &PermissionPromptQt::OnCanceled);
}

QString PermissionPromptQt::KeyFor(const QUrl& origin, PermissionKind kind) {
  return OriginText(origin) + QLatin1Char(' ') +
         QString::number(static_cast<int>(kind));
}

void PermissionPromptQt::OnRequested(const PermissionRequest& request) {
  const QUrl& origin = request.origin();
  const PermissionKind kind = request.kind();
  const QString purpose = Purpose(kind);
  // Not asked either where the engine refuses the feature anyway (a page
  // that is not a secure context): a yes would read "granted" to the page
  // while nothing could ever work.
  if (purpose.isEmpty() || !IsPotentiallyTrustworthy(origin)) {
    request.Answer(false);
    return;
  }
  // Without a notification service nothing a page sends would be seen:
  // the page is told so, whatever was answered before, and nobody is asked.
  if (kind == PermissionKind::kNotifications &&
      !DesktopNotifications::ServiceAvailable()) {
    request.Answer(false);
    return;
  }
  const QString key = KeyFor(origin, kind);
  if (auto it = remembered_.constFind(key); it != remembered_.constEnd()) {
    request.Answer(it.value());
    return;
  }
  if (QMessageBox* open = open_.value(key)) {
    // Asked again while the box is up: the one answer settles both.
    open->raise();
    return;
  }
  QWebEngineView* view = QWebEngineView::forPage(page());
  if (!view) {
    request.Answer(false);
    return;
  }
  auto* box = new QMessageBox(view->window());
  MakeNonModal(box, BoxLife::kDeletedOnClose);
  box->setIcon(QMessageBox::Question);
  box->setTextFormat(Qt::PlainText);
  const QString question =
      tr("%1 wants to %2").arg(OriginText(origin), purpose);
  box->setWindowTitle(question);
  box->setText(question);
  QPushButton* allow = box->addButton(tr("&Allow"), QMessageBox::AcceptRole);
  QPushButton* block = box->addButton(tr("&Block"), QMessageBox::RejectRole);
  box->setDefaultButton(block);
  box->setEscapeButton(block);
  open_.insert(key, box);
  connect(box, &QMessageBox::finished, this,
          [this, box, allow, block, request, key] {
            open_.remove(key);
            QAbstractButton* clicked = box->clickedButton();
            const bool granted = clicked == allow;
            if (clicked == allow || clicked == block)
              remembered_.insert(key, granted);
            request.Answer(granted);
          });
  ShowInFront(box);
}

void PermissionPromptQt::OnDetached() {
  PageRoom::OnDetached();
  // The browser has closed: the page asks nothing more, and a box still
  // open (its window may be a Views window that outlives the browser)
  // goes without an answer.
  requests_->disconnect(this);
  const QList<QPointer<QMessageBox>> open = open_.values();
  open_.clear();
  for (const QPointer<QMessageBox>& box : open) {
    if (box) {
      box->disconnect(this);
      box->close();
    }
  }
}

void PermissionPromptQt::OnCanceled(const QUrl& origin, PermissionKind kind) {
  // The page no longer waits (it navigated away, say): the box goes
  // without an answer.
  if (QMessageBox* open = open_.take(KeyFor(origin, kind))) {
    open->disconnect(this);
    open->close();
  }
}

}  // namespace cef_engine
