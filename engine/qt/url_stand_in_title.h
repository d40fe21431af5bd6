// Recognises Chromium's stand-in title for an untitled document.

#ifndef ENGINE_QT_URL_STAND_IN_TITLE_H_
#define ENGINE_QT_URL_STAND_IN_TITLE_H_

class QString;
class QUrl;

namespace cef_engine {

// Chromium names an untitled document after its URL's display text, which
// holds the host whenever the URL has one. Chromium shows an international
// host in Unicode unless its spoof checks keep it as punycode, while Qt
// decodes a host only for the top-level domains on its own list: so the
// host is looked for in both forms, whatever either side chose.
class UrlStandInTitle {
 public:
  // Whether `title` could be the stand-in for a document at `url` (false
  // means it is certainly the document's own title).
  static bool MayBe(const QString& title, const QUrl& url);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_URL_STAND_IN_TITLE_H_
