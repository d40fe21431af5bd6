// The Widevine line of a window (widevine_notice.h).

#include "engine/qt/builtin/widevine_notice.h"

#include <optional>

#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/widevine_cdm.h"

namespace cef_engine {

namespace {

constexpr int kTopMargin = 24;

}  // namespace

WidevineNotice::WidevineNotice(CefBrowserImpl* browser) : PageRoom(browser) {}

QString WidevineNotice::TextFor(const QString& cdm_path) {
  if (cdm_path.isEmpty()) {
    return tr("This film needs Widevine, which this computer lacks. "
              "Installing Google Chrome or Firefox provides it, or start "
              "Reelhaven with --widevine-path=<the file libwidevinecdm.so>.");
  }
  return tr("This film needs Widevine. The Widevine module at %1 could not "
            "be loaded.")
      .arg(cdm_path);
}

void WidevineNotice::OnWidevineRefused() {
  QWebEngineView* view = QWebEngineView::forPage(page());
  QWidget* top = view ? view->window() : nullptr;
  if (!top || !top->isVisible())
    return;
  // Searched now: a CDM installed since the start is no reason to say
  // there is none, though Chromium loads one only at its start.
  const std::optional<WidevineCdm> cdm = FindWidevineCdmForProcess();
  WidevineNoticeLine::ShowOver(top, TextFor(cdm ? cdm->path : QString()));
}

WidevineNoticeLine::WidevineNoticeLine(QWidget* top)
    // A tool tip's window: above its window, never focused, and no entry
    // of its own on the desktop's panel.
    : QLabel(top, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setContentsMargins(12, 8, 12, 8);
  setStyleSheet(QStringLiteral(
      "QLabel { background: rgba(32, 33, 36, 230); color: white; "
      "border-radius: 8px; font-size: 15px; }"));
  timer_.setSingleShot(true);
  timer_.setInterval(WidevineNotice::kShowMs);
  connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
}

void WidevineNoticeLine::ShowOver(QWidget* top, const QString& text) {
  auto* line = top->findChild<WidevineNoticeLine*>(
      QString(), Qt::FindDirectChildrenOnly);
  if (!line)
    line = new WidevineNoticeLine(top);
  line->setText(text);
  line->setWindowTitle(text);
  line->setAccessibleName(text);
  line->adjustSize();
  const QRect area = top->geometry();
  line->move(area.x() + (area.width() - line->width()) / 2,
             area.y() + kTopMargin);
  line->show();
  line->raise();
  line->timer_.start();
}

}  // namespace cef_engine
