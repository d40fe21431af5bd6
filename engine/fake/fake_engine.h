// What the fake engine's global and static functions were called with, and
// what they answer.

#ifndef ENGINE_FAKE_FAKE_ENGINE_H_
#define ENGINE_FAKE_FAKE_ENGINE_H_

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "include/cef_app.h"
#include "include/cef_browser.h"
#include "include/cef_client.h"
#include "include/views/cef_browser_view.h"
#include "include/views/cef_window.h"

// The process-wide side of the fake engine. CefQuitMessageLoop,
// CefBrowserHost::CreateBrowser, CefBrowserView::CreateBrowserView,
// CefBrowserView::GetForBrowser, CefWindow::CreateTopLevelWindow and the
// process-level calls record themselves here and take their answers from
// here. They drive no callback: a test calls the delegate or handler itself.
//
// The fakes also append every call they record to one journal, so that a
// test can check the order of calls made on different objects.
//
// Single-threaded, like the engine's UI thread. Tests call Reset() before
// they start, which also releases every object the records hold.
class FakeEngine {
 public:
  struct ExecuteProcessCall {
    bool had_application = false;
    bool had_sandbox_info = false;
    // The process's arguments as handed over: argc/argv on Linux, the
    // module's HINSTANCE on Windows.
    CefMainArgs args;
  };
  struct InitializeCall {
    CefSettings settings;
    // Kept until Reset(), past CefShutdown, so that tests can inspect it.
    CefRefPtr<CefApp> application;
    bool had_sandbox_info = false;
    CefMainArgs args;
  };
  struct CreateBrowserCall {
    CefWindowInfo window_info;
    CefRefPtr<CefClient> client;
    CefString url;
    bool had_extra_info = false;
    bool had_request_context = false;
  };
  struct CreateBrowserViewCall {
    CefRefPtr<CefClient> client;
    CefString url;
    bool had_extra_info = false;
    bool had_request_context = false;
    bool had_delegate = false;
    // What the call returned.
    CefRefPtr<CefBrowserView> browser_view;
  };
  struct CreateTopLevelWindowCall {
    CefRefPtr<CefWindowDelegate> delegate;
    // What the call returned.
    CefRefPtr<CefWindow> window;
  };

  static FakeEngine& Get();

  FakeEngine(const FakeEngine&) = delete;
  FakeEngine& operator=(const FakeEngine&) = delete;

  // Forgets every record and answer, releasing what the records hold.
  void Reset();

  // Journal of calls across all fakes, oldest first, each named as
  // "CefWindow::Show" or "CefQuitMessageLoop".
  void Record(std::string call);
  const std::vector<std::string>& journal() const { return journal_; }
  int CountInJournal(const std::string& call) const;

  // CefBrowserView::GetForBrowser answers `browser_view` for every browser
  // handle that IsSame as `browser`; none for a browser never set.
  void SetBrowserViewForBrowser(CefRefPtr<CefBrowser> browser,
                                CefRefPtr<CefBrowserView> browser_view);
  CefRefPtr<CefBrowserView> GetForBrowser(CefRefPtr<CefBrowser> browser);
  int get_for_browser_calls() const { return get_for_browser_calls_; }

  // Process level.
  void set_execute_process_result(int result) {
    execute_process_result_ = result;
  }
  int ExecuteProcess(const CefMainArgs& args,
                     CefRefPtr<CefApp> application,
                     void* sandbox_info);
  // Initialize answers `initialize_result` (true by default).
  void set_initialize_result(bool result) { initialize_result_ = result; }
  bool Initialize(const CefMainArgs& args,
                  const CefSettings& settings,
                  CefRefPtr<CefApp> application,
                  void* sandbox_info);
  // CefGetExitCode answers `exit_code` (CEF_RESULT_CODE_NORMAL_EXIT by
  // default).
  void set_exit_code(int exit_code) { exit_code_ = exit_code; }
  int exit_code() const { return exit_code_; }
  // What CefRunMessageLoop does besides recording itself: nothing unless
  // a test sets it, e.g. to act as a callback during the loop would.
  void set_message_loop_body(std::function<void()> body) {
    message_loop_body_ = std::move(body);
  }
  void RunMessageLoop();
  void QuitMessageLoop();
  void Shutdown();
  const std::vector<ExecuteProcessCall>& execute_process_calls() const {
    return execute_process_calls_;
  }
  const std::vector<InitializeCall>& initialize_calls() const {
    return initialize_calls_;
  }
  int quit_message_loop_calls() const { return quit_message_loop_calls_; }

  // cef_version_info answers entry i of `entries`, and 0 past their end
  // (every entry 0 after Reset).
  void set_version_info(std::vector<int> entries) {
    version_info_ = std::move(entries);
  }
  int VersionInfo(int entry) const;

  // What the resource bundle gives for `string_id`: the text set here (as
  // a translation would), else the English.
  void set_localized_string(int string_id, std::string text) {
    localized_strings_[string_id] = std::move(text);
  }
  std::string LocalizedString(int string_id) const;

  // Browser creation. CreateBrowser answers `create_browser_result`
  // (true by default). CreateBrowserView returns a new FakeBrowserView
  // around a new FakeBrowser, or none after set_create_browser_view_fails;
  // CreateTopLevelWindow a new FakeWindow.
  void set_create_browser_result(bool result) {
    create_browser_result_ = result;
  }
  void set_create_browser_view_fails(bool fails) {
    create_browser_view_fails_ = fails;
  }
  bool CreateBrowser(const CefWindowInfo& window_info,
                     CefRefPtr<CefClient> client,
                     const CefString& url,
                     CefRefPtr<CefDictionaryValue> extra_info,
                     CefRefPtr<CefRequestContext> request_context);
  CefRefPtr<CefBrowserView> CreateBrowserView(
      CefRefPtr<CefClient> client,
      const CefString& url,
      CefRefPtr<CefDictionaryValue> extra_info,
      CefRefPtr<CefRequestContext> request_context,
      CefRefPtr<CefBrowserViewDelegate> delegate);
  CefRefPtr<CefWindow> CreateTopLevelWindow(
      CefRefPtr<CefWindowDelegate> delegate);
  const std::vector<CreateBrowserCall>& create_browser_calls() const {
    return create_browser_calls_;
  }
  const std::vector<CreateBrowserViewCall>& create_browser_view_calls() const {
    return create_browser_view_calls_;
  }
  const std::vector<CreateTopLevelWindowCall>& create_top_level_window_calls()
      const {
    return create_top_level_window_calls_;
  }

 private:
  struct BrowserViewEntry {
    CefRefPtr<CefBrowser> browser;
    CefRefPtr<CefBrowserView> browser_view;
  };

  FakeEngine() = default;

  std::vector<std::string> journal_;

  std::vector<BrowserViewEntry> browser_views_;
  int get_for_browser_calls_ = 0;

  int execute_process_result_ = -1;
  std::vector<ExecuteProcessCall> execute_process_calls_;
  std::vector<InitializeCall> initialize_calls_;
  bool initialize_result_ = true;
  int exit_code_ = 0;
  int quit_message_loop_calls_ = 0;
  std::function<void()> message_loop_body_;
  std::vector<int> version_info_;
  std::map<int, std::string> localized_strings_;

  bool create_browser_result_ = true;
  bool create_browser_view_fails_ = false;
  std::vector<CreateBrowserCall> create_browser_calls_;
  std::vector<CreateBrowserViewCall> create_browser_view_calls_;
  std::vector<CreateTopLevelWindowCall> create_top_level_window_calls_;
};

#endif  // ENGINE_FAKE_FAKE_ENGINE_H_
