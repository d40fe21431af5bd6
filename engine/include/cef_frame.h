// A frame of a browser: the main frame or a sub-frame.

#ifndef ENGINE_INCLUDE_CEF_FRAME_H_
#define ENGINE_INCLUDE_CEF_FRAME_H_

#include "include/cef_base.h"

// <windows.h> maps LoadString to LoadStringA/W; the method keeps its name.
#ifdef LoadString
#undef LoadString
#endif

class CefBrowser;

class CefFrame : public virtual CefBaseRefCounted {
 public:
  // False once the frame's browser has closed; every call is then a no-op.
  virtual bool IsValid() = 0;
  virtual bool IsMain() = 0;
  virtual CefString GetURL() = 0;
  // Shows `string_val` as the frame's content under `url`. Does nothing if
  // either is empty.
  virtual void LoadString(const CefString& string_val,
                          const CefString& url) = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
};

#endif  // ENGINE_INCLUDE_CEF_FRAME_H_
