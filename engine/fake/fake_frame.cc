/*
 * Keeps the loads a test asks for in a list instead of showing them, so GetURL changes only
 * through set_url, never through LoadString.
 */
#include "engine/fake/fake_frame.h"

#include "engine/fake/fake_engine.h"

FakeFrame::FakeFrame(bool is_main) : is_main_(is_main) {}

bool FakeFrame::IsValid() {
  return true;
}

bool FakeFrame::IsMain() {
  return is_main_;
}

CefString FakeFrame::GetURL() {
  return url_;
}

void FakeFrame::LoadString(const CefString& string_val, const CefString& url) {
  FakeEngine::Get().Record("CefFrame::LoadString");
  load_string_calls_.push_back({string_val, url});
}

CefRefPtr<CefBrowser> FakeFrame::GetBrowser() {
  return nullptr;
}
