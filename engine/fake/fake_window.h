// A Views window that records what is done to it.

#ifndef ENGINE_FAKE_FAKE_WINDOW_H_
#define ENGINE_FAKE_FAKE_WINDOW_H_

#include <string>
#include <vector>

#include "include/views/cef_window.h"

// Records AddChildView, Show, Hide, Close and SetTitle in call order. It
// has no delegate: Close() only marks the window closed.
class FakeWindow : public CefWindow {
 public:
  FakeWindow() = default;

  // CefView methods:
  CefRefPtr<CefBrowserView> AsBrowserView() override;
  CefRefPtr<CefPanel> AsPanel() override;
  CefRefPtr<CefWindow> GetWindow() override;
  void RequestFocus() override;
  bool IsValid() override;

  // CefPanel methods:
  void AddChildView(CefRefPtr<CefView> view) override;

  // CefWindow methods:
  void Show() override;
  void Hide() override;
  void Close() override;
  bool IsClosed() override;
  void SetTitle(const CefString& title) override;
  CefString GetTitle() override;
  cef_window_handle_t GetWindowHandle() override;

  // Method names ("AddChildView", "Show", "SetTitle", ...), oldest first.
  const std::vector<std::string>& calls() const { return calls_; }
  // Identity only, never dereferenced: a window holding its children
  // counted would make a cycle with a view that holds the window.
  const std::vector<const CefView*>& child_views() const {
    return child_views_;
  }
  // Every title set, as received.
  const std::vector<CefString>& titles() const { return titles_; }
  bool visible() const { return visible_; }

 private:
  void Record(const char* method);

  std::vector<std::string> calls_;
  std::vector<const CefView*> child_views_;
  std::vector<CefString> titles_;
  CefString title_;
  bool visible_ = false;
  bool closed_ = false;

  IMPLEMENT_REFCOUNTING(FakeWindow);
};

#endif  // ENGINE_FAKE_FAKE_WINDOW_H_
