#include "engine/fake/fake_window.h"

#include "engine/fake/fake_engine.h"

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
  child_views_.push_back(view.get());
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
  visible_ = false;
  closed_ = true;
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

void FakeWindow::Record(const char* method) {
  calls_.push_back(method);
  FakeEngine::Get().Record(std::string("CefWindow::") + method);
}

CefRefPtr<CefWindow> CefWindow::CreateTopLevelWindow(
    CefRefPtr<CefWindowDelegate> delegate) {
  return FakeEngine::Get().CreateTopLevelWindow(delegate);
}
