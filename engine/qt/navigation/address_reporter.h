// The main frame's address of one browser to its display handler
// (OnAddressChange), on every change Qt reports: a new document, or a move
// inside the same one.

#ifndef ENGINE_QT_NAVIGATION_ADDRESS_REPORTER_H_
#define ENGINE_QT_NAVIGATION_ADDRESS_REPORTER_H_

#include <QUrl>

#include "engine/qt/browser/page_room.h"

namespace cef_engine {

// A room of the page (page_room.h).
class AddressReporter : public PageRoom {
  Q_OBJECT

 public:
  explicit AddressReporter(CefBrowserImpl* browser);

 private:
  // PageObserver methods:
  void OnAddressChanged(const QUrl& url) override;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_NAVIGATION_ADDRESS_REPORTER_H_
