// Extra-info dictionaries passed at browser creation. The engine carries
// none; callers pass an empty reference.

#ifndef ENGINE_INCLUDE_CEF_VALUES_H_
#define ENGINE_INCLUDE_CEF_VALUES_H_

#include "include/cef_base.h"

class CefDictionaryValue : public virtual CefBaseRefCounted {};

#endif  // ENGINE_INCLUDE_CEF_VALUES_H_
