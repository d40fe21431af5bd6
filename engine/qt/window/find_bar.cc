// The find bar (find_bar.h).

#include "engine/qt/window/find_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace cef_engine {

namespace {
// Runs text searches in a web page from a small frame laid over its view. Typing, the arrow
// buttons and Enter go through FindNext; the page answers by findTextFinished, which OnResult
// turns into the match count. Closing only hides the bar, so the next opening finds the same child
// with its old text. One event filter serves both the field's keys and the view's resizes.
constexpr int kMargin = 8;
}  // namespace

FindBar::FindBar(QWebEngineView* view)
    : QFrame(view),
      view_(view),
      edit_(new QLineEdit(this)),
      count_(new QLabel(this)) {
  setObjectName(QStringLiteral("FindBar"));
  setAccessibleName(tr("Find in page"));
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  edit_->setAccessibleName(tr("Find"));
  edit_->setMinimumWidth(220);
  count_->setAccessibleName(tr("Matches"));
  auto* previous = new QToolButton(this);
  previous->setArrowType(Qt::UpArrow);
  previous->setAccessibleName(tr("Previous match"));
  // A click leaves the focus in the text field, whose event filter is what handles Enter and
  // Escape.
  previous->setFocusPolicy(Qt::NoFocus);
  auto* next = new QToolButton(this);
  next->setArrowType(Qt::DownArrow);
  next->setAccessibleName(tr("Next match"));
  next->setFocusPolicy(Qt::NoFocus);
  auto* close = new QToolButton(this);
  close->setText(QStringLiteral("\u00d7"));
  close->setAccessibleName(tr("Close find bar"));
  close->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  layout->addWidget(edit_);
  layout->addWidget(count_);
  layout->addWidget(previous);
  layout->addWidget(next);
  layout->addWidget(close);

  connect(edit_, &QLineEdit::textEdited, this, [this] { FindNext(false); });
  connect(previous, &QToolButton::clicked, this, [this] { FindNext(true); });
  connect(next, &QToolButton::clicked, this, [this] { FindNext(false); });
  connect(close, &QToolButton::clicked, this, &FindBar::Close);
  connect(view_->page(), &QWebEnginePage::findTextFinished, this,
          &FindBar::OnResult);
  // A new document has nothing of the old matches.
  connect(view_->page(), &QWebEnginePage::loadStarted, this,
          [this] { count_->clear(); });
  edit_->installEventFilter(this);
  view_->installEventFilter(this);
}

void FindBar::OpenFor(QWebEngineView* view) {
  if (!view)
    return;
  // The empty name matches any name, so the type alone picks the bar, hidden or not; a view
  // therefore gets no second one.
  auto* bar = view->findChild<FindBar*>(QString(), Qt::FindDirectChildrenOnly);
  if (!bar)
    bar = new FindBar(view);
  bar->Place();
  bar->show();
  bar->raise();
  bar->edit_->setFocus(Qt::ShortcutFocusReason);
  bar->edit_->selectAll();
}

FindBar* FindBar::OpenOf(QWebEngineView* view) {
  auto* bar =
      view ? view->findChild<FindBar*>(QString(), Qt::FindDirectChildrenOnly)
           : nullptr;
  return (bar && bar->isVisible()) ? bar : nullptr;
}

void FindBar::FindNext(bool backward) {
  const QString text = edit_->text();
  if (text.isEmpty()) {
    view_->page()->findText(QString());
    count_->clear();
    return;
  }
  QWebEnginePage::FindFlags flags;
  if (backward)
    flags |= QWebEnginePage::FindBackward;
  view_->page()->findText(text, flags);
}

void FindBar::OnResult(const QWebEngineFindTextResult& result) {
  // A result can arrive after Close has cleared the count; writing it then would show an old count
  // at the next opening.
  if (!isVisible())
    return;
  count_->setText(
      tr("%1/%2").arg(result.activeMatch()).arg(result.numberOfMatches()));
  count_->setAccessibleName(count_->text());
}

void FindBar::Close() {
  // Read before hide(), which takes the focus away from a hidden field.
  const bool had_focus = isAncestorOf(QApplication::focusWidget());
  hide();
  count_->clear();
  // Ends the search; Chromium keeps the active match as the selection.
  view_->page()->findText(QString());
  if (had_focus)
    view_->setFocus(Qt::OtherFocusReason);
}

void FindBar::Place() {
  adjustSize();
  // The right gap is twice the top one: a 400 wide bar in a 1000 wide view goes to x = 1000 - 400
  // - 16 = 584. In a 300 wide view the sum is -116, so x is held at 0.
  move(qMax(0, view_->width() - width() - kMargin * 2), kMargin);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_) {
    if (event->type() == QEvent::Resize)
      Place();
    // False lets the view handle its own event as well.
    return false;
  }
  if (event->type() != QEvent::KeyPress)
    return false;
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FindNext(key->modifiers().testFlag(Qt::ShiftModifier));
      // True keeps the key from the line edit; keys not handled here reach it as usual.
      return true;
    case Qt::Key_Escape:
      Close();
      return true;
    default:
      return false;
  }
}

}  // namespace cef_engine
