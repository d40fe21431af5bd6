// The box a page's alert(), confirm(), prompt() or beforeunload question
// shows: captioned with the page's origin, as a browser does.

#ifndef ENGINE_QT_BROWSER_JS_DIALOG_QT_H_
#define ENGINE_QT_BROWSER_JS_DIALOG_QT_H_

#include <QDialog>
#include <QString>
#include <QUrl>

class QLineEdit;

namespace cef_engine {

class JsDialogQt : public QDialog {
  Q_OBJECT

 public:
  enum class Kind { kAlert, kConfirm, kPrompt, kBeforeUnload };

  // `parent` is the page's top-level window; the box is a dialog of it.
  JsDialogQt(Kind kind,
             const QUrl& origin,
             const QString& message,
             const QString& default_text,
             QWidget* parent);

  Kind kind() const { return kind_; }
  // What the user typed (prompt only).
  QString text() const;

  // "<origin> says", or "This page says" for a page without a network
  // origin (data:, about:blank, file:).
  static QString CaptionFor(const QUrl& origin);

 private:
  const Kind kind_;
  QLineEdit* edit_ = nullptr;  // Owned by the dialog; prompt only.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_JS_DIALOG_QT_H_
