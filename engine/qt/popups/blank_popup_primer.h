// Makes a popup that starts on its initial blank document safe to show.

#ifndef ENGINE_QT_POPUPS_BLANK_POPUP_PRIMER_H_
#define ENGINE_QT_POPUPS_BLANK_POPUP_PRIMER_H_

class QUrl;
class QWebEnginePage;

namespace cef_engine {

// A window a page opens without a URL (window.open('') or 'about:blank')
// keeps the initial empty document its opener may write into. Chromium
// works out a page's web preferences only when it builds a renderer-side
// view for it or commits a navigation, and neither happens for such a
// popup. Once its view is shown, the renderer draws the written document,
// reports the colour scheme it inferred from it, and the browser side reads
// the preferences that were never made (WebContentsImpl::
// DidInferColorScheme): the whole program ends with SIGSEGV. Qt 6.4 has no
// call that makes them directly.
//
// Priming starts a browser-side navigation to a file: URL, a site of its
// own, so Chromium at once sets up a view for it in another renderer, which
// makes the preferences; and stops it in the same turn, before anything is
// fetched or committed. The written document, its origin, its scripts and
// the opener's hold on it stay exactly as they were, and Qt reports no load
// for it. Used on the UI thread, right after Qt has put the new contents
// into the page and before its view is shown.
class BlankPopupPrimer {
 public:
  // Whether a new window for `requested_url` starts on its initial empty
  // document: no URL, or any about: one (Chromium passes
  // "about:blank#blocked" for window.open('')).
  static bool StartsBlank(const QUrl& requested_url);

  static void Prime(QWebEnginePage* page);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_POPUPS_BLANK_POPUP_PRIMER_H_
