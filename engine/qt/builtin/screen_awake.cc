// The screensaver held off while a page plays a video (screen_awake.h).

#include "engine/qt/builtin/screen_awake.h"

#include "engine/qt/browser/page_qt.h"
#include "engine/qt/process/x11_screen_saver.h"

namespace cef_engine {

ScreenAwake::ScreenAwake(CefBrowserImpl* browser) : PageObserver(browser) {
  connect(page(), &PageQt::videoPlaybackReported, this,
          &ScreenAwake::OnVideoPlayback);
  // The renderer's documents are gone with it, reported or not.
  connect(page(), &QWebEnginePage::renderProcessTerminated, this, [this] {
    playing_.clear();
    Update();
  });
}

ScreenAwake::~ScreenAwake() {
  playing_.clear();
  Update();
}

void ScreenAwake::OnDetached() {
  PageObserver::OnDetached();
  playing_.clear();
  Update();
}

void ScreenAwake::OnVideoPlayback(const VideoPlaybackReport& report) {
  if (report.playing)
    playing_.insert(report.document);
  else
    playing_.remove(report.document);
  Update();
}

void ScreenAwake::Update() {
  const bool hold = !playing_.isEmpty();
  if (hold == holding_)
    return;
  holding_ = hold;
  if (hold)
    HoldX11ScreenSaverOff();
  else
    ReleaseX11ScreenSaver();
}

}  // namespace cef_engine
