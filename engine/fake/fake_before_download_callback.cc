/*
 * Journals each continuation of a download and keeps its path and dialog flag; no download is run.
 */
#include "engine/fake/fake_before_download_callback.h"

#include "engine/fake/fake_engine.h"

void FakeBeforeDownloadCallback::Continue(const CefString& download_path,
                                          bool show_dialog) {
  FakeEngine::Get().Record("CefBeforeDownloadCallback::Continue");
  continue_calls_.push_back({download_path, show_dialog});
}
