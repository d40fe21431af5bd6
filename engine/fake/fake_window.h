// A Views window that records what is done to it.

#ifndef ENGINE_FAKE_FAKE_WINDOW_H_
#define ENGINE_FAKE_FAKE_WINDOW_H_

#include <string>
#include <vector>

#include "include/views/cef_window.h"

class FakeBrowser;

// Records AddChildView, Show, Hide, Close and SetTitle in call order.
// Close() is the window's close as the engine does it: it asks the delegate
// (CanClose) or, without one, each browser hosted in it (TryCloseBrowser),
// and stays open on a no; otherwise its browsers end (OnBeforeClose), then
// the delegate hears OnWindowDestroyed. The delegate is the one the window
// was made with (FakeEngine passes CreateTopLevelWindow's); a window made
// without one is closed by the test.
class FakeWindow : public CefWindow {
 public:
  explicit FakeWindow(CefRefPtr<CefWindowDelegate> delegate = nullptr);
  ~FakeWindow();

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
  // The browsers of the browser views added, which the close ends.
  std::vector<CefRefPtr<FakeBrowser>> browsers_;
  CefRefPtr<CefWindowDelegate> delegate_;
  std::vector<CefString> titles_;
  CefString title_;
  bool visible_ = false;
  bool closed_ = false;

  IMPLEMENT_REFCOUNTING(FakeWindow);
};

#endif  // ENGINE_FAKE_FAKE_WINDOW_H_
