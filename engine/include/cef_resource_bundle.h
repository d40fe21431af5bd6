// The process's resources as the application reads them: the subset of
// CEF's CefResourceBundle that gives localized strings.

#ifndef ENGINE_INCLUDE_CEF_RESOURCE_BUNDLE_H_
#define ENGINE_INCLUDE_CEF_RESOURCE_BUNDLE_H_

#include "include/cef_base.h"
#include "include/internal/cef_string.h"

class CefResourceBundle : public virtual CefBaseRefCounted {
 public:
  // The process's bundle. Usable before CefInitialize too (--help is
  // printed before the engine starts): the strings are read on first use.
  static CefRefPtr<CefResourceBundle> GetGlobal();

  // The string `string_id` (cef_pack_strings.h) in the viewer's language:
  // --lang's, else the environment's (LANGUAGE, LC_ALL, LC_MESSAGES, LANG),
  // in English where that language has no translation. Empty for an id the
  // engine does not know.
  virtual CefString GetLocalizedString(int string_id) = 0;
};

#endif  // ENGINE_INCLUDE_CEF_RESOURCE_BUNDLE_H_
