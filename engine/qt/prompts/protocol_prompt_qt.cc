// Asking before a link leaves for the desktop's handler (protocol_prompt_qt.h).

#include "engine/qt/prompts/protocol_prompt_qt.h"

#include <set>
#include <utility>

#include <QDesktopServices>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "engine/qt/browser/non_modal_box.h"

namespace cef_engine {

namespace {

// Origin and scheme pairs the user said yes to in this run.
std::set<std::pair<QString, QString>>& Allowed() {
  static std::set<std::pair<QString, QString>> allowed;
  return allowed;
}

}  // namespace

QString ProtocolPromptQt::CaptionFor(const QString& scheme,
                                     const QString& origin) {
  const QString who =
      origin.isEmpty() ? tr("A frame of unknown origin") : origin;
  return tr("%1 wants to open a %2: link").arg(who, scheme);
}

void ProtocolPromptQt::Ask(const QUrl& url,
                           const QString& origin,
                           QWidget* parent) {
  const QString scheme = url.scheme().toLower();
  const auto key = std::make_pair(origin, scheme);
  // A frame of unknown origin gets no kept yes: it is asked every time.
  if (!origin.isEmpty() && Allowed().count(key)) {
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
  QObject::connect(box, &QMessageBox::buttonClicked, box,
                   [key, url, open_button](QAbstractButton* clicked) {
                     if (!open_button || clicked != open_button)
                       return;
                     if (!key.first.isEmpty())
                       Allowed().insert(key);
                     QDesktopServices::openUrl(url);
                   });
  box->show();
}

}  // namespace cef_engine
