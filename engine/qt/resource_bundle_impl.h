// The process's resource bundle (cef_resource_bundle.h): the client's
// localized strings from the engine's catalogues, and the catalogues' start.

#ifndef ENGINE_QT_RESOURCE_BUNDLE_IMPL_H_
#define ENGINE_QT_RESOURCE_BUNDLE_IMPL_H_

#include <mutex>

#include <QTranslator>

#include "include/cef_resource_bundle.h"

namespace cef_engine {

// Makes the catalogues built into this library (:/i18n) readable. Once per
// process, however often called; any thread.
void InitTranslationResources();

}  // namespace cef_engine

// One per process (GetGlobal), never deleted. Any thread: the catalogue is
// read once, on the first string asked for, in the language --lang or the
// environment names (process/translations.h), and is only read from then.
// It does not wait for CefInitialize, whose own catalogues are Qt's
// translators of the application object: --help comes before both.
class CefResourceBundleImpl : public CefResourceBundle {
 public:
  CefString GetLocalizedString(int string_id) override;

 private:
  void Load();

  std::once_flag loaded_;
  QTranslator translator_;

  IMPLEMENT_REFCOUNTING(CefResourceBundleImpl);
};

#endif  // ENGINE_QT_RESOURCE_BUNDLE_IMPL_H_
