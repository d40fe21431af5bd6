// The close hook through which a top-level widget asks before it closes:
// a native top-level view its browser, a Views window's widget its window.

#ifndef ENGINE_QT_BROWSER_NATIVE_WINDOW_CLOSER_H_
#define ENGINE_QT_BROWSER_NATIVE_WINDOW_CLOSER_H_

namespace cef_engine {

// Implemented by what owns a top-level widget.
class NativeWindowCloser {
 public:
  // The window's close button: may it close now? If not, the close is
  // started through the page (beforeunload) and finishes on its own.
  virtual bool CanNativeWindowClose() = 0;
  // The window accepted its close.
  virtual void OnNativeWindowClosed() = 0;

 protected:
  ~NativeWindowCloser() = default;
};

}  // namespace cef_engine

#endif  // ENGINE_QT_BROWSER_NATIVE_WINDOW_CLOSER_H_
