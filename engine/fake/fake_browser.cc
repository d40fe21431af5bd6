/*
 * Gives a browser its identifier, host and main frame, and makes further handles that share them.
 * The host points back, uncounted, at a single handle, so constructor, destructor and set_host
 * take care to set or clear that pointer.
 */
#include "engine/fake/fake_browser.h"

#include "engine/fake/fake_engine.h"

namespace {

// The first browser gets 1, the next 2; FakeEngine::Reset does not restart the count.
int NextBrowserIdentifier() {
  static int last = 0;
  return ++last;
}

}  // namespace

FakeBrowser::FakeBrowser()
    : identifier_(NextBrowserIdentifier()),
      host_(new FakeBrowserHost()),
      main_frame_(new FakeFrame(/*is_main=*/true)) {
  host_->set_browser(this);
}

FakeBrowser::FakeBrowser(int identifier,
                         CefRefPtr<FakeBrowserHost> host,
                         CefRefPtr<FakeFrame> main_frame)
    : identifier_(identifier), host_(host), main_frame_(main_frame) {}

FakeBrowser::~FakeBrowser() {
  set_host(nullptr);
}

CefRefPtr<FakeBrowser> FakeBrowser::NewHandle() {
  // The host keeps pointing at the handle it already had.
  CefRefPtr<FakeBrowser> handle =
      new FakeBrowser(identifier_, host_, main_frame_);
  // Copied once: a later set_is_popup on one handle does not reach the other.
  handle->is_popup_ = is_popup_;
  return handle;
}

void FakeBrowser::set_host(CefRefPtr<FakeBrowserHost> host) {
  // A host may outlive this handle; it must not reach it afterwards.
  if (host_ && host_->browser() == this)
    host_->set_browser(nullptr);
  host_ = host;
  if (host_ && !host_->browser())
    host_->set_browser(this);
}

CefRefPtr<CefBrowserHost> FakeBrowser::GetHost() {
  FakeEngine::Get().Record("CefBrowser::GetHost");
  ++get_host_calls_;
  return host_;
}

int FakeBrowser::GetIdentifier() {
  return identifier_;
}

bool FakeBrowser::IsSame(CefRefPtr<CefBrowser> that) {
  return that && that->GetIdentifier() == identifier_;
}

bool FakeBrowser::IsPopup() {
  return is_popup_;
}

CefRefPtr<CefFrame> FakeBrowser::GetMainFrame() {
  return main_frame_;
}
