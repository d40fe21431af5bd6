#include "views/shell_window_delegate.h"

ShellWindowDelegate::ShellWindowDelegate(CefRefPtr<CefBrowserView> browser_view)
    : hosted_view_(browser_view) {}

// Releases the view if the window never reported its destruction.
ShellWindowDelegate::~ShellWindowDelegate() = default;

CefSize ShellWindowDelegate::GetPreferredSize(CefRefPtr<CefView> view) {
  return CefSize(800, 600);
}

void ShellWindowDelegate::OnWindowCreated(CefRefPtr<CefWindow> window) {
  // Built without a view (never by the application): an empty window.
  if (!hosted_view_)
    return;
  window->AddChildView(hosted_view_);
  window->Show();
  // Keyboard input goes to the page without a click.
  hosted_view_->RequestFocus();
}

void ShellWindowDelegate::OnWindowDestroyed(CefRefPtr<CefWindow> window) {
  // The window is gone; the view now lives only as long as the engine
  // keeps it.
  hosted_view_ = nullptr;
}

bool ShellWindowDelegate::CanClose(CefRefPtr<CefWindow> window) {
  CefRefPtr<CefBrowser> browser =
      hosted_view_ ? hosted_view_->GetBrowser() : nullptr;
  if (!browser)
    return true;
  // False while the page's beforeunload (or the close) is still pending;
  // the engine closes the window itself once the browser agrees.
  return browser->GetHost()->TryCloseBrowser();
}
