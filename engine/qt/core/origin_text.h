// The one way the engine writes an origin for people to read: in the
// captions and texts of its boxes, the sign-in answers' server and the
// origin a popup's document is compared with.

#ifndef ENGINE_QT_CORE_ORIGIN_TEXT_H_
#define ENGINE_QT_CORE_ORIGIN_TEXT_H_

#include <QString>

class QUrl;

namespace cef_engine {

// `url` without its user name and password, path, query and fragment:
// "https://example.org", "http://127.0.0.1:8080". Any thread.
QString OriginText(const QUrl& url);

// As OriginText, but empty for a page with no origin to name: one without
// a host, a file: or a data: page (the boxes then speak of "this page").
QString PageOriginText(const QUrl& url);

// The origin of a web page's address: OriginText for http(s), empty for
// any other scheme. What a page's own origin is compared with (the site
// that opened a popup, the site a download is put to the user for).
QString HttpOriginText(const QUrl& url);

// The web origin an address belongs to: its own for http(s), the one a
// blob: address was made in; empty for anything else (data:, about:).
QString WebOriginText(const QUrl& url);

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_ORIGIN_TEXT_H_
