// A browser's main-frame address to its display handler
// (address_reporter.h).

#include "engine/qt/navigation/address_reporter.h"

#include "engine/qt/browser/browser_impl.h"
#include "engine/qt/browser/client_calls.h"
#include "engine/qt/browser/frame_impl.h"
#include "engine/qt/core/qt_util.h"

namespace cef_engine {

// Passes every non-empty address change of a live browser to the client, using one encoded string
// both for the new main-frame object and for the address argument.
AddressReporter::AddressReporter(CefBrowserImpl* browser) : PageRoom(browser) {}

void AddressReporter::OnAddressChanged(const QUrl& url) {
  // Holds a reference so the browser outlives the client's handler.
  CefRefPtr<CefBrowserImpl> browser = this->browser();
  if (!browser || browser->IsClosed() || url.isEmpty())
    return;
  const CefString address = ToCefString(EncodedUrl(url));
  client_calls::OnAddressChange(
      browser.get(), new CefFrameImpl(browser.get(), page(), true, address),
      address);
}

}  // namespace cef_engine
