// The base of a browser's rooms (page_room.h).

#include "engine/qt/browser/page_room.h"

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/page_qt.h"

namespace cef_engine {

// Registers the room with its page at construction and, when the page closes, clears the browser
// pointer before running the detach hook, at most once per room.
PageRoom::PageRoom(CefBrowserImpl* browser)
    : QObject(browser->page()), browser_(browser), page_(browser->page()) {
  page_->AddObserver(this);
}

void PageRoom::OnPageClosing() {
  if (!browser_)
    return;
  browser_ = nullptr;
  OnDetached();
}

void PageRoom::OnDetached() {
  disconnect(page_, nullptr, this, nullptr);
}

}  // namespace cef_engine
