// Builds the sign-in box; the credentials typed live only in its fields
// until the engine hands them to Chromium, and are never logged.

#include "engine/qt/prompts/sign_in_dialog_qt.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cef_engine {

SignInDialogQt::SignInDialogQt(const QString& server,
                               const QString& realm,
                               bool proxy,
                               QWidget* parent)
    : QDialog(parent, Qt::Dialog),
      user_(new QLineEdit(this)),
      password_(new QLineEdit(this)) {
  setWindowTitle(tr("Sign in"));
  auto* layout = new QVBoxLayout(this);
  auto* who = new QLabel(this);
  who->setTextFormat(Qt::PlainText);
  who->setWordWrap(true);
  QString text =
      proxy ? tr("The proxy %1 requires a user name and password.").arg(server)
            : tr("%1 requires a user name and password.").arg(server);
  if (!realm.isEmpty())
    text += QLatin1Char('\n') + tr("It says: \"%1\"").arg(realm);
  who->setText(text);
  who->setMinimumWidth(340);
  layout->addWidget(who);

  password_->setEchoMode(QLineEdit::Password);
  auto* form = new QFormLayout;
  form->addRow(tr("User name:"), user_);
  form->addRow(tr("Password:"), password_);
  layout->addLayout(form);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* sign_in =
      buttons->addButton(tr("Sign in"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QDialogButtonBox::Cancel);
  sign_in->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  user_->setFocus();
}

SignInDialogQt::~SignInDialogQt() {
  // Do not leave the password lying in the field's buffer longer than the
  // box itself.
  password_->clear();
}

QString SignInDialogQt::user() const {
  return user_->text();
}

QString SignInDialogQt::password() const {
  return password_->text();
}

}  // namespace cef_engine
