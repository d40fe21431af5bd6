// The engine's process-level functions, recorded by FakeEngine. None of
// them starts anything: CefRunMessageLoop returns at once and no callback
// of the application object is driven.

#include "engine/fake/fake_engine.h"
#include "include/cef_app.h"
#include "include/cef_version.h"
#include "include/cef_widevine_cdm.h"

void CefEnableHighDPISupport() {
  FakeEngine::Get().Record("CefEnableHighDPISupport");
}

int CefExecuteProcess(const CefMainArgs& args,
                      CefRefPtr<CefApp> application,
                      void* windows_sandbox_info) {
  return FakeEngine::Get().ExecuteProcess(args, application,
                                          windows_sandbox_info);
}

bool CefInitialize(const CefMainArgs& args,
                   const CefSettings& settings,
                   CefRefPtr<CefApp> application,
                   void* windows_sandbox_info) {
  return FakeEngine::Get().Initialize(args, settings, application,
                                      windows_sandbox_info);
}

int CefGetExitCode() {
  // A getter: not journaled.
  return FakeEngine::Get().exit_code();
}

void CefRunMessageLoop() {
  FakeEngine::Get().RunMessageLoop();
}

void CefQuitMessageLoop() {
  FakeEngine::Get().QuitMessageLoop();
}

void CefShutdown() {
  FakeEngine::Get().Shutdown();
}

int cef_version_info(int entry) {
  return FakeEngine::Get().VersionInfo(entry);
}

bool CefFindWidevineCdm(CefString& path, CefString& version) {
  // The fake engine has no Chromium to load one.
  path.clear();
  version.clear();
  return false;
}
