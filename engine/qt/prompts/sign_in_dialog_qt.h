// The sign-in box for an HTTP or proxy authentication challenge: who asks
// (host and realm), a user name and a password field.

#ifndef ENGINE_QT_PROMPTS_SIGN_IN_DIALOG_QT_H_
#define ENGINE_QT_PROMPTS_SIGN_IN_DIALOG_QT_H_

#include <QDialog>
#include <QString>

class QLineEdit;

namespace cef_engine {

class SignInDialogQt : public QDialog {
  Q_OBJECT

 public:
  // `server` is the host (and port) asking, shown as is; `realm` is the
  // server's own text, shown as plain text. `proxy` says the asker is the
  // proxy in front of every site rather than the site itself.
  SignInDialogQt(const QString& server,
                 const QString& realm,
                 bool proxy,
                 QWidget* parent);
  ~SignInDialogQt() override;

  QString user() const;
  QString password() const;

 private:
  // Owned by the dialog.
  QLineEdit* user_;
  QLineEdit* password_;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_PROMPTS_SIGN_IN_DIALOG_QT_H_
