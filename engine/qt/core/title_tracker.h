// The title rules of one browser, as decisions over plain values (QtCore
// only, unit-tested): which title Chromium reports is the document's own,
// when the document must be asked instead, and what reaches the display
// handler. Untitled pages report "", never their URL.

#ifndef ENGINE_QT_CORE_TITLE_TRACKER_H_
#define ENGINE_QT_CORE_TITLE_TRACKER_H_

#include <QString>
#include <QUrl>

namespace cef_engine {

// Chromium reports an untitled document under its URL's display text, and
// reports nothing when that text stays the same across documents. The
// document's own title (read where page scripts cannot interfere) is what
// belongs on the window, empty when the page has none; it is read again
// after every load for the second reason. The read is a round trip to a
// renderer busy with its first frame, so it is made only for a title that
// may be such a stand-in (it holds the page's host); any other title is
// the document's and is reported at once. A newer change makes every read
// still on its way stale.
class TitleTracker {
 public:
  // What the browser does next.
  struct Step {
    enum class Kind {
      kNothing,       // Nothing to do now.
      kReport,        // Give `title` to the display handler.
      kReadDocument,  // Read document.title; answer with OnDocumentTitle.
    };
    Kind kind = Kind::kNothing;
    QString title;    // kReport: the title. kReadDocument: what Chromium said.
    int request = 0;  // kReadDocument: the read's number.
  };

  // Whether `title` could be Chromium's stand-in for an untitled document
  // at `url`: the URL's display text, which always holds the host when
  // there is one. Chromium shows an international host in Unicode unless
  // its spoof checks keep it as punycode, while Qt decodes a host only for
  // the top-level domains on its own list; so the host is looked for in
  // both forms, whichever either side chose.
  static bool MayBeUrlText(const QString& title, const QUrl& url);

  // Chromium reported `reported` for the page now at `url`.
  Step OnTitleChanged(const QString& reported, const QUrl& url);
  // A load started.
  void OnLoadStarted();
  // A load ended (succeeded, failed or stopped); `page_title` and `url` are
  // the page's now.
  Step OnLoadEnded(bool succeeded, const QString& page_title, const QUrl& url);
  // The answer to read `request` of a title Chromium gave as `reported`:
  // the document's title, or null when the renderer went away (Chromium's
  // title is kept then).
  Step OnDocumentTitle(int request,
                       const QString* document_title,
                       const QString& reported);

 private:
  // kReport for `title` unless it is the title last reported.
  Step Report(const QString& title);

  QString last_title_;           // The title last reported.
  bool title_reported_ = false;  // Any title reported yet.
  bool title_deferred_ = false;  // A stand-in awaits the load's end.
  bool loading_ = false;         // Between a load's start and its end.
  int requests_ = 0;             // Title changes so far.
};

}  // namespace cef_engine

#endif  // ENGINE_QT_CORE_TITLE_TRACKER_H_
