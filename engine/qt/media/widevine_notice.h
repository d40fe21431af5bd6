// The line a window shows when its page was refused Widevine
// (browser/widevine_request.h): that the film needs Widevine, which this
// computer lacks, and how to get it; or, where a CDM was found, that it
// could not be loaded. The client never fetches a CDM itself.

#ifndef ENGINE_QT_MEDIA_WIDEVINE_NOTICE_H_
#define ENGINE_QT_MEDIA_WIDEVINE_NOTICE_H_

#include "engine/qt/browser/page_room.h"
#include "engine/qt/browser/window_bubble.h"

namespace cef_engine {

// A room of the page (page_room.h), on the UI thread. Each report (one per
// document at most) shows the line afresh over the page's window.
class WidevineNotice : public PageRoom {
  Q_OBJECT

 public:
  explicit WidevineNotice(CefBrowserImpl* browser);

  // How long the line stays.
  static constexpr int kShowMs = 15000;

  // The line's words: `cdm_path` is the CDM found, "" for none.
  static QString TextFor(const QString& cdm_path);

 private:
  // PageObserver methods:
  void OnWidevineRefused() override;
};

// The line itself: a bubble (window_bubble.h) at the top of the window it
// stands over. Owned by that window and deleted with it; UI thread only.
class WidevineNoticeLine : public WindowBubble {
  Q_OBJECT

 public:
  // Shows `text` over `top` for kShowMs (afresh when it is up already).
  static void ShowOver(QWidget* top, const QString& text);

 private:
  explicit WidevineNoticeLine(QWidget* top);
};

}  // namespace cef_engine

#endif  // ENGINE_QT_MEDIA_WIDEVINE_NOTICE_H_
