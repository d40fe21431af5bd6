// A real Win32 top-level window for tests, made from a browser's native
// window parameters.

#ifndef TESTS_WINDOWS_TEST_WINDOW_H_
#define TESTS_WINDOWS_TEST_WINDOW_H_

#include <windows.h>

#include <string>

#include "include/internal/cef_types.h"

// Created with CreateWindowExW from every field of a CefWindowInfo, as the
// engine creates a browser's window; destroyed with the object. Its class
// leaves every message to DefWindowProcW, which keeps the caption text as
// SetWindowTextW hands it over. Lives on the thread that made it.
class TestWindow {
 public:
  explicit TestWindow(const CefWindowInfo& info);
  ~TestWindow();

  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  // Null when CreateWindowExW failed; GetLastError() then says why.
  HWND handle() const { return handle_; }

  // The caption as GetWindowTextW reads it, unit for unit, whatever its
  // length.
  std::u16string Text() const;

  // Parameters for an ordinary hidden overlapped window captioned
  // `caption`.
  static CefWindowInfo PlainInfo(const std::u16string& caption);

 private:
  HWND handle_ = nullptr;
};

#endif  // TESTS_WINDOWS_TEST_WINDOW_H_
