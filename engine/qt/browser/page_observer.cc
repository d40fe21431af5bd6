// The base of the rooms that listen to a page (page_observer.h).

#include "engine/qt/browser/page_observer.h"

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"

namespace cef_engine {

PageObserver::PageObserver(CefBrowserImpl* browser)
    : QObject(browser->page()), browser_(browser), page_(browser->page()) {}

void PageObserver::Detach() {
  if (!browser_)
    return;
  // Cleared before the hook runs, so a Detach called from inside OnDetached returns at once and
  // the hook runs a single time.
  browser_ = nullptr;
  OnDetached();
}

void PageObserver::OnDetached() {
  disconnect(page_, nullptr, this, nullptr);
}

void PageObserver::DetachAll(PageQt* page) {
  if (!page)
    return;
  // Direct children suffice because the constructor makes the page each observer's parent.
  for (PageObserver* observer :
       page->findChildren<PageObserver*>(Qt::FindDirectChildrenOnly))
    observer->Detach();
}

}  // namespace cef_engine
