// The process's resource bundle (resource_bundle_impl.h).

#include "engine/qt/resource_bundle_impl.h"

#include <mutex>

#include <QString>

#include "engine/common/localized_strings.h"
#include "engine/qt/core/qt_util.h"
#include "engine/qt/process/translations.h"
#include "include/cef_command_line.h"

// The macro must be used outside any namespace.
static void InitTranslationResourcesOnce() {
  Q_INIT_RESOURCE(reelhaven_translations);
}

namespace cef_engine {

void InitTranslationResources() {
  static std::once_flag done;
  std::call_once(done, [] { InitTranslationResourcesOnce(); });
}

}  // namespace cef_engine

CefRefPtr<CefResourceBundle> CefResourceBundle::GetGlobal() {
  // Deliberately never released: a process-wide object with nothing to
  // give back at exit.
  static CefResourceBundleImpl* const bundle = [] {
    auto* made = new CefResourceBundleImpl();
    made->AddRef();
    return made;
  }();
  return bundle;
}

CefString CefResourceBundleImpl::GetLocalizedString(int string_id) {
  const char* english = cef_engine::LocalizedStringEnglish(string_id);
  if (!english)
    return CefString();
  std::call_once(loaded_, [this] { Load(); });
  const QString translated =
      translator_.translate(cef_engine::kLocalizedStringsContext, english);
  return cef_engine::ToCefString(
      translated.isEmpty() ? QString::fromUtf8(english) : translated);
}

void CefResourceBundleImpl::Load() {
  cef_engine::InitTranslationResources();
  // The process's command line, which the engine holds from
  // CefExecuteProcess on (before CefInitialize, too).
  std::string locale;
  if (CefRefPtr<CefCommandLine> line = CefCommandLine::GetGlobalCommandLine())
    locale = line->GetSwitchValue("lang").ToString();
  // No catalogue for the language: English, from the table.
  (void)translator_.load(cef_engine::TextsLanguage(locale),
                         QStringLiteral("reelhaven"), QStringLiteral("_"),
                         QStringLiteral(":/i18n"));
}
