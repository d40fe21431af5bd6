// Which thread is the UI thread (see ui_thread.h).

#include "engine/qt/core/ui_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

namespace cef_engine {

namespace {

// Hash of the UI thread's id; 0 until bound. Atomic, as the check may run
// on any thread (that being the fault it looks for).
std::atomic<size_t> g_ui_thread{0};

size_t CurrentThread() {
  // Never 0, so that 0 can stand for "not bound".
  return std::hash<std::thread::id>()(std::this_thread::get_id()) | 1;
}

}  // namespace

void BindUiThread() {
  g_ui_thread.store(CurrentThread());
}

bool CurrentlyOnUiThread() {
  const size_t bound = g_ui_thread.load();
  return bound == 0 || bound == CurrentThread();
}

void UiThreadViolation(const char* function) {
  std::fprintf(stderr, "%s must be called on the UI thread\n", function);
  std::abort();
}

}  // namespace cef_engine
