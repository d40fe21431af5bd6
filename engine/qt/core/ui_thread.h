// The engine's thread contract: every public entry point runs on the UI
// thread, the one that called CefInitialize. Checked in debug builds.

#ifndef ENGINE_QT_CORE_UI_THREAD_H_
#define ENGINE_QT_CORE_UI_THREAD_H_

namespace cef_engine {

// Makes the calling thread the UI thread. Called once, by CefInitialize.
void BindUiThread();

// True on the UI thread, and on any thread before CefInitialize (before it
// there is no UI thread to be off).
bool CurrentlyOnUiThread();

// Reports the call that broke the contract and aborts.
[[noreturn]] void UiThreadViolation(const char* function);

}  // namespace cef_engine

// At the top of each public entry point. Compiled out in release builds,
// like CEF's own CEF_REQUIRE_UI_THREAD.
#ifdef NDEBUG
#define CEF_ENGINE_REQUIRE_UI_THREAD() ((void)0)
#else
#define CEF_ENGINE_REQUIRE_UI_THREAD() \
  (cef_engine::CurrentlyOnUiThread()   \
       ? (void)0                       \
       : cef_engine::UiThreadViolation(__func__))
#endif

#endif  // ENGINE_QT_CORE_UI_THREAD_H_
