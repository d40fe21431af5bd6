// Which thread is the UI thread (see ui_thread.h).

#include "engine/qt/core/ui_thread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace cef_engine {

namespace {

// The UI thread's id itself (ids of two threads never compare equal, where
// their hashes may); the default id, which no thread has, until bound.
// Atomic, as the check may run on any thread (that being the fault it
// looks for).
std::atomic<std::thread::id> g_ui_thread{};

}  // namespace

void BindUiThread() {
  g_ui_thread.store(std::this_thread::get_id());
}

bool CurrentlyOnUiThread() {
  const std::thread::id bound = g_ui_thread.load();
  return bound == std::thread::id() || bound == std::this_thread::get_id();
}

void UiThreadViolation(const char* function) {
  std::fprintf(stderr, "%s must be called on the UI thread\n", function);
  std::abort();
}

}  // namespace cef_engine
