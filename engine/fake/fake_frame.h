// A frame that records the content loaded into it.

#ifndef ENGINE_FAKE_FAKE_FRAME_H_
#define ENGINE_FAKE_FAKE_FRAME_H_

#include <vector>

#include "include/cef_frame.h"

// Records every LoadString call as it was made, including the calls the
// engine would ignore (an empty content or URL).
class FakeFrame : public CefFrame {
 public:
  struct LoadStringCall {
    CefString content;
    CefString url;
  };

  explicit FakeFrame(bool is_main = true);

  // CefFrame methods:
  bool IsValid() override;
  bool IsMain() override;
  CefString GetURL() override;
  void LoadString(const CefString& string_val, const CefString& url) override;
  // None: a fake frame knows no browser (holding one would make a cycle
  // with FakeBrowser's main frame).
  CefRefPtr<CefBrowser> GetBrowser() override;

  void set_url(const CefString& url) { url_ = url; }
  const std::vector<LoadStringCall>& load_string_calls() const {
    return load_string_calls_;
  }

 private:
  const bool is_main_;
  CefString url_;
  std::vector<LoadStringCall> load_string_calls_;

  IMPLEMENT_REFCOUNTING(FakeFrame);
};

#endif  // ENGINE_FAKE_FAKE_FRAME_H_
