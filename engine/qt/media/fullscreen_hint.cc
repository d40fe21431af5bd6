// The fullscreen hint (fullscreen_hint.h).

#include "engine/qt/media/fullscreen_hint.h"

#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "engine/qt/core/origin_text.h"

namespace cef_engine {

// Tells the user, over a window that goes fullscreen, what took the screen and which key leaves
// it. ShowOver looks for a hint among the window's direct children, makes one only when there is
// none, and hands it the words from TextFor; HideOver finds it the same way.
FullscreenHint::FullscreenHint(QWidget* top) : WindowBubble(top, kShowMs) {}

QString FullscreenHint::TextFor(const QUrl& origin) {
  const QString site = PageOriginText(origin);
  // Tests the address, not `site`: a non-empty address can still yield no text, and then the
  // page's wording without a name is used.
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
  hint->ShowText(TextFor(origin));
}

void FullscreenHint::HideOver(QWidget* top) {
  if (!top)
    return;
  if (auto* hint = top->findChild<FullscreenHint*>(
          QString(), Qt::FindDirectChildrenOnly)) {
    hint->HideNow();
  }
}

void FullscreenHint::Place() {
  auto* top = parentWidget();
  // The window may not have its fullscreen size yet: its screen's is what
  // it is about to take.
  QRect area = top->geometry();
  if (QScreen* screen = top->screen())
    area = screen->geometry();
  PlaceAtTopOf(area);
}

}  // namespace cef_engine
