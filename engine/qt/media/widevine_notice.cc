// The Widevine line of a window (widevine_notice.h).

#include "engine/qt/media/widevine_notice.h"

#include <optional>

#include <QWebEngineView>
#include <QWidget>

#include "engine/qt/browser/page_qt.h"
#include "engine/qt/core/widevine_cdm.h"

namespace cef_engine {

WidevineNotice::WidevineNotice(CefBrowserImpl* browser) : PageRoom(browser) {}

QString WidevineNotice::TextFor(const QString& cdm_path) {
  if (cdm_path.isEmpty()) {
    return tr(
        "This film needs Widevine, which this computer lacks. "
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
    : WindowBubble(top, WidevineNotice::kShowMs) {}

void WidevineNoticeLine::ShowOver(QWidget* top, const QString& text) {
  auto* line = top->findChild<WidevineNoticeLine*>(QString(),
                                                   Qt::FindDirectChildrenOnly);
  if (!line)
    line = new WidevineNoticeLine(top);
  line->ShowText(text);
}

}  // namespace cef_engine
