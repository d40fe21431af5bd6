// Request contexts. The engine has one shared context; an empty reference
// selects it.

#ifndef ENGINE_INCLUDE_CEF_REQUEST_CONTEXT_H_
#define ENGINE_INCLUDE_CEF_REQUEST_CONTEXT_H_

#include "include/cef_base.h"

class CefRequestContext : public virtual CefBaseRefCounted {};

#endif  // ENGINE_INCLUDE_CEF_REQUEST_CONTEXT_H_
