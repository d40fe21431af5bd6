// A request the engine is about to make: what a navigation handler is shown.

#ifndef ENGINE_INCLUDE_CEF_REQUEST_H_
#define ENGINE_INCLUDE_CEF_REQUEST_H_

#include "include/cef_base.h"

class CefRequest : public virtual CefBaseRefCounted {
 public:
  typedef cef_transition_type_t TransitionType;

  // The fully qualified URL the request goes to.
  virtual CefString GetURL() = 0;
  // "GET", or "POST" for a form sent with that method.
  virtual CefString GetMethod() = 0;
  // How the navigation came about; TT_EXPLICIT for one the application or
  // the user's address bar started.
  virtual TransitionType GetTransitionType() = 0;
};

#endif  // ENGINE_INCLUDE_CEF_REQUEST_H_
