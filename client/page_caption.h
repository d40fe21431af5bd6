// The caption of each browser's window: the page's own title, or, for a
// page without one, its address as a reader sees it, as Chromium's tab
// names an untitled page. Plain C++ over the display handler's calls.

#ifndef CLIENT_PAGE_CAPTION_H_
#define CLIENT_PAGE_CAPTION_H_

#include <map>
#include <string>

#include "include/internal/cef_string.h"

// Remembers, per browser, the title the engine last reported (the
// document's own, "" for an untitled page), so that a move of an untitled
// page to another address renames its window too. Used on the UI thread
// only, like the client that owns it.
class PageCaption {
 public:
  // The caption once the page of browser `id`, now at `url`, got `title`.
  CefString OnTitleChange(int id, const CefString& title, const CefString& url);

  // True, with the new caption in `caption`, when the main frame's move to
  // `url` renames the window: only an untitled page is named after its
  // address, and only once its first title (maybe "") has been reported.
  bool OnAddressChange(int id, const CefString& url, CefString* caption);

  // The browser is gone.
  void Forget(int id);

  // `url` (canonical, as the engine gives it) as Chromium shows it for an
  // untitled page: "http://" and any user name and password left out, a
  // lone "/" after a bare host left out, and escapes undone where the
  // character means nothing different unescaped (so "%26", "%2F", "%3F"
  // stay, a space or a valid UTF-8 letter is shown, control and bidi
  // formatting characters stay escaped). The host is shown as given.
  static std::string AddressForDisplay(const std::string& url);

 private:
  std::map<int, CefString> titles_;  // Last title per browser identifier.
};

#endif  // CLIENT_PAGE_CAPTION_H_
