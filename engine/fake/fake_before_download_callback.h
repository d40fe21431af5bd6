// A download decision callback that records how it was continued.

#ifndef ENGINE_FAKE_FAKE_BEFORE_DOWNLOAD_CALLBACK_H_
#define ENGINE_FAKE_FAKE_BEFORE_DOWNLOAD_CALLBACK_H_

#include <vector>

#include "include/cef_download_handler.h"

class FakeBeforeDownloadCallback : public CefBeforeDownloadCallback {
 public:
  struct ContinueCall {
    CefString download_path;
    bool show_dialog = false;
  };

  FakeBeforeDownloadCallback() = default;

  // CefBeforeDownloadCallback methods:
  void Continue(const CefString& download_path, bool show_dialog) override;

  // Every call, the ones the engine would ignore included.
  const std::vector<ContinueCall>& continue_calls() const {
    return continue_calls_;
  }

 private:
  std::vector<ContinueCall> continue_calls_;

  IMPLEMENT_REFCOUNTING(FakeBeforeDownloadCallback);
};

#endif  // ENGINE_FAKE_FAKE_BEFORE_DOWNLOAD_CALLBACK_H_
