/*
 * Keeps the one process-wide object in which the toolkit's global and static calls end up. A
 * recorded call leaves its name in the journal and, where its arguments matter, an entry in a list
 * of its own, then returns the answer a test set beforehand. CreateBrowserView goes further: it
 * builds a fake browser, ties it to its client and enters the pair in the list GetForBrowser
 * searches. The records hold counted references, so clients, views and windows stay alive at least
 * until Reset.
 */
#include "engine/fake/fake_engine.h"

#include <algorithm>
#include <utility>

#include "engine/common/localized_strings.h"
#include "engine/fake/fake_browser.h"
#include "engine/fake/fake_browser_view.h"
#include "engine/fake/fake_window.h"

FakeEngine& FakeEngine::Get() {
  // Never deleted, so a fake released during static destruction at exit can still reach the
  // engine.
  static FakeEngine* engine = new FakeEngine();
  return *engine;
}

void FakeEngine::Reset() {
  // Move the records out first: the objects they hold may call back into
  // the engine while they are released.
  FakeEngine old;
  std::swap(old.journal_, journal_);
  std::swap(old.browser_views_, browser_views_);
  std::swap(old.execute_process_calls_, execute_process_calls_);
  std::swap(old.initialize_calls_, initialize_calls_);
  std::swap(old.create_browser_calls_, create_browser_calls_);
  std::swap(old.create_browser_view_calls_, create_browser_view_calls_);
  std::swap(old.create_top_level_window_calls_, create_top_level_window_calls_);
  std::swap(old.message_loop_body_, message_loop_body_);
  // The old records are released when `old` leaves scope, after these defaults are back: a
  // callback from a released object meets the fresh state, and what it records lands in the new
  // journal.
  version_info_.clear();
  localized_strings_.clear();
  get_for_browser_calls_ = 0;
  // CefExecuteProcess returns -1 in the browser process, so by default the application carries on
  // with its start-up.
  execute_process_result_ = -1;
  quit_message_loop_calls_ = 0;
  create_browser_result_ = true;
  create_browser_view_fails_ = false;
  initialize_result_ = true;
  exit_code_ = 0;
}

void FakeEngine::Record(std::string call) {
  journal_.push_back(std::move(call));
}

int FakeEngine::CountInJournal(const std::string& call) const {
  // Whole names are compared: "CefBrowserHost" does not count "CefBrowserHost::CloseBrowser".
  return static_cast<int>(std::count(journal_.begin(), journal_.end(), call));
}

void FakeEngine::SetBrowserViewForBrowser(
    CefRefPtr<CefBrowser> browser,
    CefRefPtr<CefBrowserView> browser_view) {
  // One entry per browser: setting a view through a second handle replaces the first view.
  // `browser` must not be null, since later searches call IsSame on the stored handle.
  for (BrowserViewEntry& entry : browser_views_) {
    if (entry.browser->IsSame(browser)) {
      entry.browser_view = browser_view;
      return;
    }
  }
  browser_views_.push_back({browser, browser_view});
}

CefRefPtr<CefBrowserView> FakeEngine::GetForBrowser(
    CefRefPtr<CefBrowser> browser) {
  Record("CefBrowserView::GetForBrowser");
  // Counted before the null check, so a lookup with no browser shows up too.
  ++get_for_browser_calls_;
  if (!browser)
    return nullptr;
  for (const BrowserViewEntry& entry : browser_views_) {
    if (entry.browser->IsSame(browser))
      return entry.browser_view;
  }
  return nullptr;
}

int FakeEngine::ExecuteProcess(const CefMainArgs& args,
                               CefRefPtr<CefApp> application,
                               void* sandbox_info) {
  Record("CefExecuteProcess");
  execute_process_calls_.push_back(
      {application != nullptr, sandbox_info != nullptr, args});
  return execute_process_result_;
}

bool FakeEngine::Initialize(const CefMainArgs& args,
                            const CefSettings& settings,
                            CefRefPtr<CefApp> application,
                            void* sandbox_info) {
  Record("CefInitialize");
  initialize_calls_.push_back(
      {settings, application, sandbox_info != nullptr, args});
  return initialize_result_;
}

void FakeEngine::QuitMessageLoop() {
  Record("CefQuitMessageLoop");
  ++quit_message_loop_calls_;
}

void FakeEngine::RunMessageLoop() {
  // Recorded before the body runs, so the journal has the loop's start ahead of what the body
  // does.
  Record("CefRunMessageLoop");
  if (message_loop_body_)
    message_loop_body_();
}

void FakeEngine::Shutdown() {
  Record("CefShutdown");
}

bool FakeEngine::CreateBrowser(const CefWindowInfo& window_info,
                               CefRefPtr<CefClient> client,
                               const CefString& url,
                               CefRefPtr<CefDictionaryValue> extra_info,
                               CefRefPtr<CefRequestContext> request_context) {
  Record("CefBrowserHost::CreateBrowser");
  // No browser is made, even when the answer is true.
  create_browser_calls_.push_back({window_info, client, url,
                                   extra_info != nullptr,
                                   request_context != nullptr});
  return create_browser_result_;
}

CefRefPtr<CefBrowserView> FakeEngine::CreateBrowserView(
    CefRefPtr<CefClient> client,
    const CefString& url,
    CefRefPtr<CefDictionaryValue> extra_info,
    CefRefPtr<CefRequestContext> request_context,
    CefRefPtr<CefBrowserViewDelegate> delegate) {
  Record("CefBrowserView::CreateBrowserView");
  if (create_browser_view_fails_) {
    // A failed creation is recorded too, with a null view.
    create_browser_view_calls_.push_back({client, url, extra_info != nullptr,
                                          request_context != nullptr,
                                          delegate != nullptr, nullptr});
    return nullptr;
  }
  CefRefPtr<FakeBrowser> browser = new FakeBrowser();
  // Without the client the host's close protocol could call neither DoClose nor OnBeforeClose.
  browser->host()->set_client(client);
  CefRefPtr<FakeBrowserView> browser_view = new FakeBrowserView();
  browser_view->set_browser(browser);
  // As in the engine, the view is found again from its browser.
  SetBrowserViewForBrowser(browser, browser_view);
  create_browser_view_calls_.push_back({client, url, extra_info != nullptr,
                                        request_context != nullptr,
                                        delegate != nullptr, browser_view});
  return browser_view;
}

CefRefPtr<CefWindow> FakeEngine::CreateTopLevelWindow(
    CefRefPtr<CefWindowDelegate> delegate) {
  Record("CefWindow::CreateTopLevelWindow");
  CefRefPtr<CefWindow> window = new FakeWindow(delegate);
  create_top_level_window_calls_.push_back({delegate, window});
  return window;
}

std::string FakeEngine::LocalizedString(int string_id) const {
  const auto set = localized_strings_.find(string_id);
  // A text that was set wins even when empty; an id with neither text nor English gives "".
  if (set != localized_strings_.end())
    return set->second;
  const char* english = cef_engine::LocalizedStringEnglish(string_id);
  return english ? english : "";
}

int FakeEngine::VersionInfo(int entry) const {
  // With three entries, 0 to 2 are answered from the list, while -1 and 3 give 0.
  if (entry < 0 || entry >= static_cast<int>(version_info_.size()))
    return 0;
  return version_info_[entry];
}
