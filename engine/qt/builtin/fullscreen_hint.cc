// The fullscreen hint (fullscreen_hint.h).

#include "engine/qt/builtin/fullscreen_hint.h"

#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "engine/qt/core/origin_text.h"

namespace cef_engine {

namespace {

constexpr int kTopMargin = 24;

}  // namespace

FullscreenHint::FullscreenHint(QWidget* top)
    // A tool tip's window: above the fullscreen one, never focused, and
    // no entry of its own in the desktop's task list.
    : QLabel(top, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setContentsMargins(12, 8, 12, 8);
  setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(32, 33, 36, 230); color: white; "
      "border-radius: 8px; font-size: 15px; }"));
  timer_.setSingleShot(true);
  timer_.setInterval(kShowMs);
  connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

QString FullscreenHint::TextFor(const QUrl& origin) {
  const QString site = PageOriginText(origin);
  if (origin.isEmpty())
    return tr("Press F11 to exit full screen");
  if (site.isEmpty())
    return tr("This page is now full screen. Press Esc to exit full screen");
  return tr("%1 is now full screen. Press Esc to exit full screen").arg(site);
}

void FullscreenHint::ShowOver(QWidget* top, const QUrl& origin) {
  if (!top)
    return;
  auto* hint =
      top->findChild<FullscreenHint*>(QString(), Qt::FindDirectChildrenOnly);
  if (!hint)
    hint = new FullscreenHint(top);
  const QString text = TextFor(origin);
  hint->setText(text);
  hint->setWindowTitle(text);
  hint->setAccessibleName(text);
  hint->adjustSize();
  hint->Place();
  hint->show();
  hint->raise();
  hint->timer_.start();
}

void FullscreenHint::HideOver(QWidget* top) {
  if (!top)
    return;
  if (auto* hint = top->findChild<FullscreenHint*>(
          QString(), Qt::FindDirectChildrenOnly)) {
    hint->timer_.stop();
    hint->hide();
  }
}

void FullscreenHint::Place() {
  auto* top = parentWidget();
  // The window may not have its fullscreen size yet: its screen's is what
  // it is about to take.
  QRect area = top->geometry();
  if (QScreen* screen = top->screen())
    area = screen->geometry();
  move(area.x() + (area.width() - width()) / 2, area.y() + kTopMargin);
}

}  // namespace cef_engine
