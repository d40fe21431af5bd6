// The process's resource bundle, answering what FakeEngine holds: the
// English of each string unless a test set another text for it.

#include "engine/fake/fake_engine.h"
#include "include/cef_resource_bundle.h"

namespace {

class FakeResourceBundle : public CefResourceBundle {
 public:
  CefString GetLocalizedString(int string_id) override {
    return CefString(FakeEngine::Get().LocalizedString(string_id));
  }

 private:
  IMPLEMENT_REFCOUNTING(FakeResourceBundle);
};

}  // namespace

CefRefPtr<CefResourceBundle> CefResourceBundle::GetGlobal() {
  static CefRefPtr<CefResourceBundle> bundle = new FakeResourceBundle();
  return bundle;
}
