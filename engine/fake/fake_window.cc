/*
 * Models a top-level window in memory, logging the calls that act on it. AddChildView ties a
 * browser view's browser to this window; Close or the destructor undoes that tie. Closing has two
 * phases: a question that can be refused, then a teardown that is final, since closed_ is never
 * reset.
 */
#include "engine/fake/fake_window.h"

#include "engine/fake/fake_browser.h"
#include "engine/fake/fake_browser_view.h"
#include "engine/fake/fake_engine.h"

FakeWindow::FakeWindow(CefRefPtr<CefWindowDelegate> delegate)
    : delegate_(delegate) {}

// Clears the hosts still listed, so that none keeps pointing at a destroyed window.
FakeWindow::~FakeWindow() {
  for (const CefRefPtr<FakeBrowser>& browser : browsers_) {
    if (browser->host())
      browser->host()->set_window(nullptr);
  }
}

CefRefPtr<CefBrowserView> FakeWindow::AsBrowserView() {
  return nullptr;
}

CefRefPtr<CefPanel> FakeWindow::AsPanel() {
  return this;
}

CefRefPtr<CefWindow> FakeWindow::GetWindow() {
  return this;
}

void FakeWindow::RequestFocus() {
  Record("RequestFocus");
}

bool FakeWindow::IsValid() {
  return !closed_;
}

void FakeWindow::AddChildView(CefRefPtr<CefView> view) {
  Record("AddChildView");
  // Listed before the type check, so a null view or one without a browser still appears here.
  child_views_.push_back(view.get());
  CefRefPtr<CefBrowserView> browser_view =
      view ? view->AsBrowserView() : nullptr;
  if (!browser_view)
    return;
  // Every browser view of the fake engine is a FakeBrowserView, and every
  // browser a FakeBrowser.
  CefRefPtr<CefBrowser> browser =
      static_cast<FakeBrowserView*>(browser_view.get())->browser();
  if (!browser)
    return;
  browsers_.push_back(static_cast<FakeBrowser*>(browser.get()));
  if (browsers_.back()->host())
    browsers_.back()->host()->set_window(this);
}

void FakeWindow::Show() {
  Record("Show");
  visible_ = true;
}

void FakeWindow::Hide() {
  Record("Hide");
  visible_ = false;
}

void FakeWindow::Close() {
  Record("Close");
  if (closed_)
    return;
  // Callbacks below may drop the last outside reference; this one keeps the members usable until
  // the return.
  CefRefPtr<FakeWindow> self = this;
  if (delegate_) {
    if (!delegate_->CanClose(this))
      return;
  } else {
    // Each browser is asked, so that every page runs its beforeunload.
    bool agreed = true;
    for (const CefRefPtr<FakeBrowser>& browser : browsers_) {
      if (browser->host() && !browser->host()->TryCloseBrowser())
        agreed = false;
    }
    if (!agreed)
      return;
  }
  visible_ = false;
  // Set before the teardown's callbacks, so a nested Close() returns at the check above.
  closed_ = true;
  // Browsers first (their OnBeforeClose), then the delegate.
  std::vector<CefRefPtr<FakeBrowser>> browsers;
  // Looping over a local list keeps the iteration valid if a callback adds a view.
  browsers.swap(browsers_);
  for (const CefRefPtr<FakeBrowser>& browser : browsers) {
    if (browser->host()) {
      browser->host()->Destroy();
      browser->host()->set_window(nullptr);
    }
  }
  CefRefPtr<CefWindowDelegate> delegate = delegate_;
  delegate_ = nullptr;
  if (delegate)
    delegate->OnWindowDestroyed(this);
}

bool FakeWindow::IsClosed() {
  return closed_;
}

void FakeWindow::SetTitle(const CefString& title) {
  Record("SetTitle");
  titles_.push_back(title);
  title_ = title;
}

CefString FakeWindow::GetTitle() {
  return title_;
}

cef_window_handle_t FakeWindow::GetWindowHandle() {
  return kNullWindowHandle;
}

// Logs twice: Show() leaves "Show" in calls_ and passes "CefWindow::Show" to the engine.
void FakeWindow::Record(const char* method) {
  calls_.push_back(method);
  FakeEngine::Get().Record(std::string("CefWindow::") + method);
}

CefRefPtr<CefWindow> CefWindow::CreateTopLevelWindow(
    CefRefPtr<CefWindowDelegate> delegate) {
  return FakeEngine::Get().CreateTopLevelWindow(delegate);
}
