// Asking before a link leaves for the desktop's handler (protocol_prompt_qt.h).

#include "engine/qt/prompts/protocol_prompt_qt.h"

#include <utility>

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "engine/qt/browser/non_modal_box.h"
#include "engine/qt/process/profile_qt.h"

namespace cef_engine {

// Asks the user before a URL is handed to the desktop, and keeps each yes as an origin and scheme
// pair in the profile. Ask looks there first; without a kept yes it shows a box and returns, and
// the button handler later stores the yes and opens the URL. CaptionFor words the box's title.
QString ProtocolPromptQt::CaptionFor(const QString& scheme,
                                     const QString& origin) {
  const QString who =
      origin.isEmpty() ? tr("A frame of unknown origin") : origin;
  return tr("%1 wants to open a %2: link").arg(who, scheme);
}

void ProtocolPromptQt::Ask(ProfileQt* profile,
                           const QUrl& url,
                           const QString& origin,
                           QWidget* parent) {
  const QString scheme = url.scheme().toLower();
  // With both parts in the key, a yes to mailto: from one origin covers neither tel: from that
  // origin nor mailto: from another.
  const auto key = std::make_pair(origin, scheme);
  // A frame of unknown origin gets no kept yes: it is asked every time.
  if (!origin.isEmpty() && profile->protocol_answers().count(key)) {
    QDesktopServices::openUrl(url);
    return;
  }
  const QString who =
      origin.isEmpty() ? tr("A frame of unknown origin in this page") : origin;
  auto* box = new QMessageBox(parent);
  MakeNonModal(box, BoxLife::kDeletedOnClose);
  box->setIcon(QMessageBox::Question);
  box->setWindowTitle(CaptionFor(scheme, origin));
  box->setText(tr("%1 wants to open a %2: link with the application your "
                  "desktop uses for it.")
                   .arg(who, scheme));
  box->setInformativeText(url.toDisplayString());
  QPushButton* open = box->addButton(tr("&Open"), QMessageBox::AcceptRole);
  QPushButton* cancel = box->addButton(QMessageBox::Cancel);
  box->setDefaultButton(cancel);
  box->setEscapeButton(cancel);
  QPointer<QPushButton> open_button(open);
  // This runs after Ask has returned, so key and url are captured by value. profile is a bare
  // pointer and must outlive the box.
  QObject::connect(box, &QMessageBox::buttonClicked, box,
                   [profile, key, url, open_button](QAbstractButton* clicked) {
                     // Cancel and Escape end here with nothing stored, so a no holds for this one
                     // link and the next one asks again.
                     if (!open_button || clicked != open_button)
                       return;
                     if (!key.first.isEmpty())
                       profile->protocol_answers().insert(key);
                     QDesktopServices::openUrl(url);
                   });
  box->show();
}

}  // namespace cef_engine
