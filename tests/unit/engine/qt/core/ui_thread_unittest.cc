#include "engine/qt/core/ui_thread.h"

#include <gtest/gtest.h>

#include <thread>

namespace cef_engine {
namespace {

bool OnUiThreadFromAnotherThread() {
  bool result = false;
  std::thread other([&result] { result = CurrentlyOnUiThread(); });
  other.join();
  return result;
}

// One test: the binding is process-wide, and each test runs in a process
// of its own.
TEST(UiThreadTest, OnlyTheBindingThreadIsTheUiThreadOnceBound) {
  // Before CefInitialize there is no UI thread to be off.
  EXPECT_TRUE(CurrentlyOnUiThread());
  EXPECT_TRUE(OnUiThreadFromAnotherThread());

  BindUiThread();
  EXPECT_TRUE(CurrentlyOnUiThread());
  EXPECT_FALSE(OnUiThreadFromAnotherThread());
}

#ifndef NDEBUG
TEST(UiThreadDeathTest, RequireAbortsOffTheUiThread) {
  BindUiThread();
  EXPECT_DEATH(
      {
        std::thread other([] { CEF_ENGINE_REQUIRE_UI_THREAD(); });
        other.join();
      },
      "must be called on the UI thread");
}
#endif

}  // namespace
}  // namespace cef_engine
