// Builds the JavaScript dialog box; running it is dialog_loop's job.

#include "engine/qt/browser/js_dialog_qt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "engine/qt/core/origin_text.h"

namespace cef_engine {

namespace {

// Chromium cuts long page messages too; a page must not be able to make a
// box larger than the screen.
constexpr int kMaxMessageLength = 4000;

}  // namespace

// Lays out the box once, by kind: a label, a line edit for a prompt only, then the buttons. The
// buttons end the dialog through accept() and reject(), whose finished signal is what
// RunDialogLoop() waits for. After that the caller can still read text(), as the edit lives as
// long as the dialog.
JsDialogQt::JsDialogQt(Kind kind,
                       const QUrl& origin,
                       const QString& message,
                       const QString& default_text,
                       QWidget* parent)
    : QDialog(parent, Qt::Dialog), kind_(kind) {
  auto* layout = new QVBoxLayout(this);
  QString shown = message;
  // A message of exactly 4000 UTF-16 units is shown whole; one of 4001 becomes its first 4000 and
  // an ellipsis.
  if (shown.size() > kMaxMessageLength)
    shown = shown.left(kMaxMessageLength) + QChar(0x2026);
  // The page's own message is dropped here and a fixed question takes its place, under a title
  // that names no origin.
  if (kind == Kind::kBeforeUnload) {
    setWindowTitle(tr("Leave site?"));
    shown = tr("Changes that you made may not be saved.");
  } else {
    setWindowTitle(CaptionFor(origin));
  }
  auto* label = new QLabel(this);
  // Page text is text, never markup.
  label->setTextFormat(Qt::PlainText);
  label->setText(shown);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setMinimumWidth(320);
  layout->addWidget(label);
  if (kind == Kind::kPrompt) {
    edit_ = new QLineEdit(default_text, this);
    edit_->selectAll();
    layout->addWidget(edit_);
  }
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = nullptr;
  if (kind == Kind::kBeforeUnload)
    ok = buttons->addButton(tr("Leave"), QDialogButtonBox::AcceptRole);
  else
    ok = buttons->addButton(QDialogButtonBox::Ok);
  // An alert has nothing to decline, so it gets OK alone.
  if (kind != Kind::kAlert)
    buttons->addButton(QDialogButtonBox::Cancel);
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  if (edit_)
    edit_->setFocus();
  else
    ok->setFocus();
}

QString JsDialogQt::text() const {
  // Without an edit this is a null string, so only kind() tells a prompt left empty from another
  // box.
  return edit_ ? edit_->text() : QString();
}

QString JsDialogQt::CaptionFor(const QUrl& origin) {
  const QString text = PageOriginText(origin);
  return text.isEmpty() ? tr("This page says") : tr("%1 says").arg(text);
}

}  // namespace cef_engine
