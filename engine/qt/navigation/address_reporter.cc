// A browser's main-frame address to its display handler
// (address_reporter.h).

#include "engine/qt/navigation/address_reporter.h"

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

AddressReporter::AddressReporter(CefBrowserImpl* browser) : PageRoom(browser) {}

void AddressReporter::OnAddressChanged(const QUrl& url) {
  CefRefPtr<CefBrowserImpl> browser = this->browser();
  CefRefPtr<CefClient> client = browser ? browser->client() : nullptr;
  if (!browser || browser->IsClosed() || !client || url.isEmpty())
    return;
  CefRefPtr<CefDisplayHandler> handler = client->GetDisplayHandler();
  if (!handler)
    return;
  const CefString address = ToCefString(EncodedUrl(url));
  handler->OnAddressChange(
      browser.get(), new CefFrameImpl(browser.get(), page(), true, address),
      address);
}

}  // namespace cef_engine
